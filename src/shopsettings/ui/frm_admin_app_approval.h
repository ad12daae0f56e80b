#pragma once
// frm관리자용앱_승인: one admin-app user's name and approval. The opener (the 기본설정 tab's
// grid) sets m_FirstActivated, m_AN, m_이름, m_휴대번호 and m_승인, shows it modally over its
// shadow and reloads the list when it has closed, whatever was done in it.
#include <QString>

#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"

class QLineEdit;
class QRadioButton;

class frm관리자용앱_승인 : public ScreenBase {
public:
    frm관리자용앱_승인();

    QString m_AN, m_이름, m_휴대번호, m_승인;

    QLabel* lblTitle = nullptr;
    QLabel* lbl휴대번호 = nullptr;
    QLineEdit* txt이름 = nullptr;
    QRadioButton* opt승인 = nullptr;
    QRadioButton* opt거부 = nullptr;

    // "적  용": asks, sends, closes when the service took it.
    void Apply_Click();
    bool Save_승인();

protected:
    void OnFirstActivate() override;

private:
    bool Func_ReadSkin();
    bool mSaved = false;
    ReadBackTexts m_read;  // the name as the list showed it
};
