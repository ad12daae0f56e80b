#pragma once
// The bookings of a change that leaves a state in the shop, not a new record (a setting saved, a
// coupon changed, a grade deleted), counted for the outcome road: each call counts the state once
// when it is there and takes it away again, so every answer that booked adds one, whatever the
// answers before it left.
#include <functional>
#include <memory>

#include "service/sample_shop.h"
#include "service/test_service.h"

namespace booked {

// `count` tells how many times the change is in the shop; `undo` takes it all away again.
inline std::function<int(testsvc::TestService&)> Counted(std::function<int(ShopData&)> count, std::function<void(ShopData&)> undo) {
    auto total = std::make_shared<int>(0);
    return [=](testsvc::TestService& svc) {
        svc.shop().with([&](ShopData& d) {
            const int n = count(d);
            if (n == 0) return;
            *total += n;
            undo(d);
        });
        return *total;
    };
}

// A change that is there or not.
inline std::function<int(testsvc::TestService&)> State(std::function<bool(ShopData&)> there, std::function<void(ShopData&)> undo) {
    return Counted([there](ShopData& d) { return there(d) ? 1 : 0; }, std::move(undo));
}

// A setting of ShopData::settings that the change writes as `value`; `before` is put back.
inline std::function<int(testsvc::TestService&)> Setting(const QString& key, const QString& value, const QString& before) {
    return State([=](ShopData& d) { return d.settings.value(key) == value; }, [=](ShopData& d) { d.settings[key] = before; });
}

}  // namespace booked
