/*
 * Sets up three menu dialogs; the one for option groups also hands its result back through
 * pointers given by its opener. Saving copies the texts and reports 1, the close label reports 0
 * and leaves the texts alone. The targets must outlive the dialog.
 */
#include "menu/frm_menu_dialogs.h"

#include "foundation/dialog_setup.h"
#include "startup/frm_main_mdi.h"

frm메뉴설정_대분류::frm메뉴설정_대분류(QWidget* parent) : ScreenBase(QStringLiteral("frm메뉴설정_대분류"), parent) {
    SetUpDialog(*this, MainWindowIfExists(), 680, 600, 10, QStringLiteral("0411a.gif"));
}

frm메뉴설정_옵션메뉴::frm메뉴설정_옵션메뉴(QWidget* parent) : ScreenBase(QStringLiteral("frm메뉴설정_옵션메뉴"), parent) {
    AddCmd(0, QStringLiteral("적 용 하 기"), 380, 560, 240, 49, 2);
    SetUpDialog(*this, MainWindowIfExists(), 1000, 630, 20, QStringLiteral("0412a.gif"));
}

void frm메뉴설정_옵션메뉴::Save() {
    const QString texts[5] = {m_OptionMenu0, m_OptionMenu1, m_OptionMenu2, m_OptionMenu3, m_OptionMenu4};
    // Position ties text i to target i; a null target is skipped.
    for (int i = 0; i < 5; ++i)
        if (m_OptionTargets[i]) *m_OptionTargets[i] = texts[i];
    // Written before Unload, so the result already stands when the dialog closes.
    if (m_RetTarget) *m_RetTarget = 1;
    Unload();
}

void frm메뉴설정_옵션메뉴::RunCommand(int i) {
    if (i == 0) Save();
}

void frm메뉴설정_옵션메뉴::lblTerminate_Click() {
    if (m_RetTarget) *m_RetTarget = 0;
    Unload();
}

frm메뉴설정_순서변경::frm메뉴설정_순서변경(QWidget* parent) : ScreenBase(QStringLiteral("frm메뉴설정_순서변경"), parent) {
    SetUpDialog(*this, MainWindowIfExists(), 680, 600, 10, QStringLiteral("0411a.gif"));
}
