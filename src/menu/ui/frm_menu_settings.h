#pragma once
// frm메뉴설정: the shop's menu catalogue. Left: ten category buttons a page, thirty menu buttons
// a page for the chosen category, the paging and dialog buttons, the picture panel and the
// printers of a whole category. Right: the editor of one menu item with its save buttons.
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class SpreadGrid;
struct HttpReply;
struct MenuEditorValues;

// The hidden value a panel carries besides its caption (a category or menu number).
QString PanelTag(const QWidget* panel);
void SetPanelTag(QWidget* panel, const QString& tag);

// The summary lines of one option group (internal form) in slot 0-4: heading, group line and
// one line per option. Raises 9 for a text without its three leading parts or a name without
// its price; empty for an empty text.
QStringList OptionSummaryLines(int slot, const QString& group);

// The badge list of 배지설정, by position.
const QStringList& MenuBadges();

class frm메뉴설정 : public ScreenBase {
public:
    explicit frm메뉴설정(QWidget* parent = nullptr);
    ~frm메뉴설정() override;

    // ---- public members
    QString m_OptionMenu0, m_OptionMenu1, m_OptionMenu2, m_OptionMenu3, m_OptionMenu4;
    int m_Ret_옵션메뉴_kind = 0;
    int m_CategoryPage = 1;
    int m_MenuPage = 1;
    // m_OptionMenu0 .. m_OptionMenu4 by slot.
    QString& OptionMenu(int slot);
    QStringList OptionMenus() const;

    // ---- controls
    CmdPanel* ssrMenuTitle[10] = {};
    CmdPanel* sspMenu[30] = {};
    CmdPanel* sspMenuTitle = nullptr;  // hidden: the chosen category (tag = number, caption = name)
    QComboBox* 대분류 = nullptr;
    QLineEdit* 상품명 = nullptr;
    QLineEdit* 메뉴구성 = nullptr;
    QPlainTextEdit* 메뉴설명 = nullptr;
    QLineEdit* 가격 = nullptr;
    QComboBox* 배지설정 = nullptr;
    QComboBox* 프린터[3] = {};
    QCheckBox* 할인적용 = nullptr;
    QCheckBox* 적립적용 = nullptr;
    QCheckBox* 고객요청 = nullptr;
    QCheckBox* 면세 = nullptr;
    QCheckBox* 최대수량사용 = nullptr;
    QLineEdit* 최대수량 = nullptr;
    QCheckBox* QR주문 = nullptr;
    QCheckBox* 포장주문 = nullptr;
    QCheckBox* 예약주문 = nullptr;
    QCheckBox* 웨이팅주문 = nullptr;
    QCheckBox* 배달주문 = nullptr;
    QCheckBox* 매진사용 = nullptr;
    QCheckBox* 포장매진 = nullptr;
    QCheckBox* 예약매진 = nullptr;
    QCheckBox* 웨이팅매진 = nullptr;
    QCheckBox* 배달매진 = nullptr;
    QCheckBox* QR매진 = nullptr;
    QComboBox* 매진시[2] = {};
    QComboBox* 매진분[2] = {};
    QDateEdit* 매진일[2] = {};
    QCheckBox* 인분단품[2] = {};
    QFrame* fr인분단품[2] = {};
    QFrame* frLabel4 = nullptr;
    QLineEdit* 최소갯수 = nullptr;
    QLabel* AN = nullptr;
    SpreadGrid* SPR0 = nullptr;  // SPR(0)
    QLabel* img이미지 = nullptr;
    QLineEdit* txt이미지 = nullptr;
    QLabel* picSave = nullptr;  // the thumbnail's drawing surface
    QLabel* lbl대분류프린터 = nullptr;
    QComboBox* 대분류프린터[3] = {};

    // The description with CR LF line breaks (the box itself holds LF).
    QString 메뉴설명Text() const;
    void Set메뉴설명Text(const QString& text);

    // ---- procedures
    bool ReadSkin();
    void ClearTEXT();
    void LoadTEXT(const QString& number);
    void Toggle인분단품(int index);
    void 인분단품_Click(int index);
    // Appends the summary of the five groups to SPR(0) (the caller empties it first).
    void ShowOptionSummary(const QStringList& groups);
    bool ShowMenuTitle(int step);
    void ssrMenuTitle_Click(int index);
    bool MenuDISP(const QString& category, int step);
    void sspMenu_Click(int index);
    void MenuInit();
    bool 대분류프린터_설정();
    void 매진사용_Click();
    void 최대수량사용_Click();

    // The 11 controls the sold-out switch greys, in its order.
    QList<QWidget*> SoldOutControls() const;

    // ---- saves
    // The editor as the saves send it; a time list with nothing chosen gets its first entry.
    MenuEditorValues EditorValues();
    void Save_메뉴등록();
    void Save_메뉴수정();
    void Save_메뉴삭제();

    // ---- pictures
    void 서버이미지_불러오기();
    // True for "있음"; *failed tells a failed exchange (no reply, transport failure, not 200)
    // from a "없음".
    bool LogoExistCheck(qint32 shopNumber, bool* failed = nullptr);
    bool MenuExistCheck(qint32 menuNumber, bool* failed = nullptr);
    bool LoadURLMenuImage(const QString& url, bool logo);
    void 이미지_불러오기();
    // Sends the file under the announced name; the exchange's outcome (nothing sent: not ok).
    HttpReply UploadImage(const QString& path, const QString& fileName);
    void 이미지_삭제();

protected:
    void RunCommand(int i) override;
    void AfterCommand(int i) override;
    bool EnableAfterCommand(int i) override;
    void OnFirstActivate() override;
    bool OnEnterKey(QWidget* focus) override;

private:
    void BuildLayout();
    // The editor's category list from gCategoryTable: the entry named `keep` chosen, else the first.
    void FillCategoryBox(const QString& keep = QString());
    // The dialogs over the screen's shadow.
    void OpenCategoryDialog();
    void OpenOptionDialog();
    void OpenOrderDialog();
    // After a change: the whole catalogue again, category button `index` chosen (its first page,
    // an empty editor), the focus in 상품명.
    void ReloadAndChoose(int index);
    bool SaveMenu(bool modify);
    // The picture buttons by the shown item's cache: none shown, all off; a cached picture,
    // only delete; else pick and upload.
    void SetPictureButtons();
    // The shown item's cached picture, else the placeholder, else nothing.
    void ShowCachedPicture();
    // The first category button whose caption is the chosen category's (0 when none).
    int ChosenCategoryButton() const;
    // Reports an editor step's failure ("E)" line to gUtility's error report).
    void ReportEditorError(const QString& proc, int step, const RaisedError& e) const;
    // The two loads of this screen; each remembers that it succeeded once.
    bool ReadCategories();
    bool ReadMenus();
    // False (with the message) until both lists were read by this screen: a save or delete would
    // rest on a list the service may not hold, and an empty category pick would go out.
    bool CatalogueReadOrSay();

    bool m_categoriesRead = false;
    bool m_menusRead = false;
    // The chosen dish's texts as the service sent them.
    ReadBackTexts m_read;
};
