#pragma once
// The three dialogs the menu screen opens over its shadow: categories, the option groups of the
// edited dish, and the order of a category's dishes.
#include <QString>

#include "foundation/screen_base.h"

// frm메뉴설정_대분류: the shop's categories.
class frm메뉴설정_대분류 : public ScreenBase {
public:
    explicit frm메뉴설정_대분류(QWidget* parent = nullptr);
};

// frm메뉴설정_옵션메뉴: the five option groups of one dish (internal form). Its save writes the
// texts and the result 1 through the targets its opener set; its close label writes 0.
class frm메뉴설정_옵션메뉴 : public ScreenBase {
public:
    explicit frm메뉴설정_옵션메뉴(QWidget* parent = nullptr);
    QString m_OptionMenu0, m_OptionMenu1, m_OptionMenu2, m_OptionMenu3, m_OptionMenu4;
    QString* m_OptionTargets[5] = {};
    int* m_RetTarget = nullptr;
    // "적 용 하 기": the five texts and 1 to the opener, then the dialog closes.
    void Save();

protected:
    void RunCommand(int i) override;
    void lblTerminate_Click() override;
};

// frm메뉴설정_순서변경: the order of the dishes of category m_분류.
class frm메뉴설정_순서변경 : public ScreenBase {
public:
    explicit frm메뉴설정_순서변경(QWidget* parent = nullptr);
    QString m_분류;
};
