#pragma once
// frm회원_기본설정: the first member-settings tab ("기본설정"). Left: the shop information pane
// with the logo, the point gift and minimum points, the point-policy rows, the map link and the
// shop link button. Right: the admin-app users and the services the members' app shows.
// Rules (bodies, reply readers) live beside it: shop_function_settings, point_policy,
// referral_switch.
#include <QString>
#include <QVector>
#include <array>

#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"
#include "shopsettings/app_buttons.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class ClickLabel;
class SpreadGrid;

class frm회원_기본설정 : public ScreenBase {
public:
    explicit frm회원_기본설정(QWidget* parent = nullptr);
    ~frm회원_기본설정() override;

    static constexpr int kServiceRows = 9;

    // The switch states of the service rows (0 to 8; 9 and 10 belong to no row).
    std::array<bool, 11> m_기능상태{};
    // The referral record as read, kept as the request tail it is sent back with.
    QString m_매장추천설정;
    // The app buttons by service row, as last read (a row the reply lacked keeps its key).
    std::array<AppButtonRecord, kServiceRows> m_앱표시{};

    // ---- controls
    // shop information pane (entries only: nothing loads or sends them)
    QLineEdit* txt상호 = nullptr;
    QLineEdit* txt사업자번호 = nullptr;
    QLineEdit* txt업종 = nullptr;
    QLineEdit* txt전화번호 = nullptr;
    QLineEdit* txt휴대번호 = nullptr;
    QPlainTextEdit* txt주소 = nullptr;
    // logo
    QLineEdit* txt로고 = nullptr;
    QLabel* img로고 = nullptr;
    // setting rows
    QCheckBox* chk포인트선물가능 = nullptr;
    QRadioButton* opt전체회원 = nullptr;
    QRadioButton* opt지정회원 = nullptr;
    QLineEdit* txt최소포인트 = nullptr;
    QLineEdit* txt적립포인트_유효일수 = nullptr;
    QLineEdit* txt구매포인트_유효일수 = nullptr;
    QComboBox* cob적립방법 = nullptr;
    QLineEdit* txt포인트_제한 = nullptr;
    QCheckBox* chk사용시_적립 = nullptr;
    QComboBox* cob포인트_구매시 = nullptr;
    QLineEdit* txt매장지도_링크 = nullptr;
    QCheckBox* chk매장링크버튼 = nullptr;
    QLineEdit* txt매장링크_이름 = nullptr;
    QLineEdit* txt매장링크_링크 = nullptr;
    // right column
    SpreadGrid* SPR0 = nullptr;  // SPR(0), the admin-app users
    QFrame* BD0 = nullptr;       // its 1 px border
    std::array<QLabel*, kServiceRows> lbl서비스{};
    std::array<ClickLabel*, kServiceRows> p기능상태{};
    std::array<QLineEdit*, kServiceRows> txt앱표시{};
    std::array<QLineEdit*, kServiceRows> txt순서{};
    // business-type picker
    QLabel* pic조견표 = nullptr;
    QLineEdit* 업종선택 = nullptr;
    std::array<CmdPanel*, 27> ssp업종{};
    // the logo thumbnail's work surface, below the visible area
    QLabel* picSave = nullptr;

    // ---- procedures (each loader: true when its read succeeded)
    bool Func_ReadSkin();
    // The settings record (logo, gift, minimum points, switches, links), then the referral switch.
    bool Load_설정();
    // The point policy (the name is the screen's own).
    bool Load_알림톡설정();
    bool Load_매장추천설정();
    bool Save_매장추천설정(const QString& yns);
    bool Load_관리자용앱_현황();
    bool Load_앱표시();
    // True when it was sent.
    bool Save_포인트_설정(int n);
    bool Save_포인트_선물가능();
    bool Save_최소포인트();
    bool Save_매장지도_링크();
    bool Save_매장링크();
    bool Save_OnOff(int row, const QString& value);
    bool Save_앱표시();
    bool Save_로고();
    bool 로고_삭제();

    // ---- handlers
    void p기능상태_Click(int row);
    void chk포인트선물가능_Click();
    void opt선물대상_Click();
    void SPR_Click(int col, int row);
    void ssp업종_Click(int i);
    // The switch pictures of every service row from m_기능상태 (face 10 on, 11 off).
    void PaintSwitches();
    void PaintSwitch(int row);

protected:
    void RunCommand(int i) override;
    bool EnableAfterCommand(int i) override;
    void OnFirstActivate() override;

private:
    void BuildLayout();
    void BuildPicker();
    // The logo buttons: "불러오기" while no logo is shown, "로고 삭제" while one is.
    void SetLogoButtons(bool logoShown);
    // The gift options follow the gift box, and stay off while the record is not read.
    void EnableGiftOptions();

    // The last read of each part succeeded: their saves are kept off otherwise (a save would
    // write what the screen holds over what the shop has).
    bool mFunctionsRead = false;  // the settings record (gift, minimum points, links, switches)
    bool mPolicyRead = false;
    bool mButtonsRead = false;
    // The map link, the link button's texts and the app buttons' names as the service sent them.
    ReadBackTexts m_read;     // the links and the link button as the service sent them
    ReadBackTexts m_readApp;  // the app display names as the service sent them
};
