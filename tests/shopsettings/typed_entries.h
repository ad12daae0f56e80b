#pragma once
// The ways a user gives a number box its text, each from an empty box: the rows of the tabs'
// number-box tables.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace typed_entries {
struct Entry {
    const char* name;
    std::function<void(QLineEdit*)> enter;
};
inline const Entry kEntries[] = {
    {"empty", [](QLineEdit*) {}},
    {"0", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("0")); }},
    {"-500 pasted",
     [](QLineEdit* b) {
         QApplication::clipboard()->setText(QStringLiteral("-500"));
         QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
     }},
    {"2147483648", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("2147483648")); }},
    {"99999999999", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("99999999999")); }},
    {"45OO", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("45OO")); }},
    {"Hangul by input method",
     [](QLineEdit* b) {
         QInputMethodEvent commit;
         commit.setCommitString(QStringLiteral("사십오"));
         QApplication::sendEvent(b, &commit);
     }},
};
}  // namespace typed_entries
