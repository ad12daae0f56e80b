#pragma once
// The ways a user gives a number box its text, each from an empty box: the rows of the tabs'
// number-box tables.
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "common/test_env.h"

namespace typed_entries {
struct Entry {
    const char* name;
    std::function<void(QLineEdit*)> enter;
};
inline const Entry kEntries[] = {
    {"empty", [](QLineEdit*) {}},
    {"0", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("0")); }},
    {"-500 pasted", [](QLineEdit* b) { testenv::PutText(b, QStringLiteral("-500"), testenv::TextWay::Paste); }},
    {"2147483648", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("2147483648")); }},
    {"99999999999", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("99999999999")); }},
    {"45OO", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("45OO")); }},
    {"Hangul by input method", [](QLineEdit* b) { testenv::PutText(b, QStringLiteral("사십오"), testenv::TextWay::InputMethod); }},
};
}  // namespace typed_entries
