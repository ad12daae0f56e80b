/*
 * Raise throws, and an enclosing Trap turns the failure into a log line and false.
 */
#include "foundation/lib_error.h"

#include "foundation/lib_log.h"

void Raise(qint64 number, const QString& source, const QString& description) { throw RaisedError(number, source, description); }

bool Trap(const QString& owner, const QString& proc, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const RaisedError& e) {
        LogError(owner, proc, e.description, static_cast<int>(e.number));
    } catch (const std::exception& e) {
        // This kind carries no number, so 0 is logged; a throw of neither kind passes through to
        // Trap's caller.
        LogError(owner, proc, QString::fromUtf8(e.what()), 0);
    }
    return false;
}
