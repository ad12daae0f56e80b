/*
 * Constructs the member list widget and sets its object name.
 */
#include "members/frm_member_list.h"

frm회원관리::frm회원관리(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm회원관리"));
}

frm회원관리::~frm회원관리() = default;
