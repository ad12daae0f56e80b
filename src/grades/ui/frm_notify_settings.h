#pragma once
// frm회원_알림톡설정: the notification tab of the member settings: which of the service's events
// are announced to members by a KakaoTalk message or an SMS, and the takeout channel. Every
// opening reads the whole record; "설정 저장" writes it back whole, the three wordings (whose
// editors are never shown) as they were read. Rules in notify_rules.
#include <QMap>
#include <QString>

#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"

class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QRadioButton;

class frm회원_알림톡설정 : public ScreenBase {
public:
    explicit frm회원_알림톡설정(QWidget* parent = nullptr);

    // The 27 switches by their record key (ZC_1 and DC_1 never shown).
    QMap<QString, QCheckBox*> chk;
    QRadioButton* opt문자 = nullptr;
    QRadioButton* opt카카오톡 = nullptr;
    // Wording 0 reservation, 1 takeout, 2 delivery (hidden editors).
    QFrame* fr문구[3] = {};
    QPlainTextEdit* txt문자문구[3] = {};
    QRadioButton* opt내용상단[3] = {};
    QRadioButton* opt내용하단[3] = {};

    // True when the record was read.
    bool Load_설정();
    bool Save_설정();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    // The save stays off after its command while the record could not be read.
    bool EnableAfterCommand(int i) override;
    bool OnEnterKey(QWidget* focus) override;

private:
    bool Func_ReadSkin();
    QFrame* Group(int top, int height, const QString& caption, int captionY);

    ReadBackTexts m_read;  // the wordings as the service sent them
};
