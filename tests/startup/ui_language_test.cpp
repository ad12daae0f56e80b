#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMessageBox>
#include <QToolButton>

#include "startup/ui_language.h"

TEST(UiLanguage, QuestionBoxesAnswerInKorean) {
    ASSERT_TRUE(InstallKoreanQtTranslation());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Qt's Korean texts carry their mnemonic in brackets: "예(&Y)".
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("예(Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("아니요(N)"));
}

// The pop-up calendar of a date picker names the month and the weekdays in Korean.
TEST(UiLanguage, DatePickersCalendarsSpeakKorean) {
    UseKoreanLocale();
    QDateEdit picker(QDate(2026, 12, 16));
    picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker.setCalendarPopup(true);
    QCalendarWidget* calendar = picker.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->locale().language(), QLocale::Korean);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("12월"));
    const QAbstractItemModel* days = calendar->findChild<QAbstractItemView*>()->model();
    QStringList heads;
    for (int c = 0; c < days->columnCount(); ++c) heads << days->index(0, c).data().toString();
    EXPECT_TRUE(heads.contains(QStringLiteral("월"))) << heads.join(QLatin1Char(' ')).toStdString();
    // The picker's own text keeps its form.
    EXPECT_EQ(picker.text(), QStringLiteral("2026-12-16"));
}
