#pragma once
// The login window. Filled in by the sign-in work; the program start only sets these two.
#include <QWidget>

class frmLogin : public QWidget {
public:
    explicit frmLogin(QWidget* parent = nullptr);
    bool m_ReLogin = false;
    bool m_FirstActivated = false;
};
