#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "startup/ui_language.h"

TEST(UiLanguage, QuestionBoxesAnswerInKorean) {
    ASSERT_TRUE(InstallKoreanQtTranslation());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Qt's Korean texts carry their mnemonic in brackets: "예(&Y)".
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("예(Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("아니요(N)"));
}
