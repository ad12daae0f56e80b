#pragma once
// Raised failures: a procedure that cannot go on throws RaisedError; the caller's trap writes
// the standard error line (FormatErrorLine) and leaves through its normal exit.
#include <QString>
#include <exception>
#include <functional>

#include "platform/raised_error.h"

[[noreturn]] void Raise(qint64 number, const QString& source, const QString& description);

// Runs body under a trap: a RaisedError or std::exception writes
// FormatErrorLine(owner, proc, 0, number, description) to the day log and gives false.
bool Trap(const QString& owner, const QString& proc, const std::function<void()>& body);

// Runs one step of a procedure whose failing steps are passed over: whatever it raises is
// dropped and the caller goes on with its next step.
template <class F>
void TryStep(F&& f) {
    try {
        f();
    } catch (...) {
    }
}
