#pragma once
// frm회원_적립태블릿: the accumulation-tablet tab of the member settings: what the tablet app shows
// (QR code, shop name, the two guidance texts, three app switches) and, saved apart, whether it
// shows its pop-up window. Rules in tablet_settings.
#include <QString>

#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class frm회원_적립태블릿 : public ScreenBase {
public:
    explicit frm회원_적립태블릿(QWidget* parent = nullptr);

    QRadioButton* optQR_사용 = nullptr;
    QRadioButton* optQR_사용안함 = nullptr;
    QLineEdit* txt상호 = nullptr;
    QRadioButton* optSavingHideMain[2] = {nullptr, nullptr};
    QRadioButton* optSavingShowQRimg[2] = {nullptr, nullptr};
    QRadioButton* optSavingMaskingR[2] = {nullptr, nullptr};
    QRadioButton* opt팝업창_사용 = nullptr;
    QRadioButton* opt팝업창_사용안함 = nullptr;
    QRadioButton* opt적립안내_기본값 = nullptr;
    QRadioButton* opt적립안내_입력값 = nullptr;
    QPlainTextEdit* txt적립안내 = nullptr;
    QRadioButton* opt조회안내_기본값 = nullptr;
    QRadioButton* opt조회안내_입력값 = nullptr;
    QPlainTextEdit* txt조회안내 = nullptr;

    // The read (settings, then the pop-up flag; true when both came), the settings save and the
    // pop-up save.
    bool Load_설정();
    bool Save_설정();
    bool Save_팝업창_저장();

protected:
    void RunCommand(int i) override;
    // A save whose read failed stays off after its command.
    bool EnableAfterCommand(int i) override;
    void OnFirstActivate() override;
    bool OnEnterKey(QWidget* focus) override;

private:
    bool Func_ReadSkin();
    // A read succeeded since the tab was opened (settings; the pop-up flag's record).
    bool mSettingsRead = false;
    bool mPopupRead = false;
    // The shop name and guidance texts as the service sent them.
    ReadBackTexts m_read;
};
