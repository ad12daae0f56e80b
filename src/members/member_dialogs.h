#pragma once
// Opening the member dialogs from a screen that shows one member (member list, counter).
// Each opener sets the dialog's members in the fixed order, shows it modally and returns
// after it has closed.
#include <QString>

class QLabel;

enum class LedgerDialog { 포인트증정, 포인트구매, 쿠폰증정, 보유쿠폰, 보유포인트, 사용내역 };

// Over the opener's grey shadow: m_FirstActivated, then pht = member number.
void OpenLedgerDialog(LedgerDialog which, QLabel* shadow, const QString& memberNum);
// frmMvk회원수정 over the shadow: m_FirstActivated, pht = member number, lbl전화 = phone.
void OpenMemberEdit(QLabel* shadow, const QString& memberNum, const QString& phone);
// frmMvk문자전송 over the shadow: m_FirstActivated, m_CalleeNO, phonet = phone, numt = number.
void OpenMemberMessage(QLabel* shadow, const QString& phone, const QString& memberNum);
// frmMvk회원등록_매장 without a shadow: m_FirstActivated, txt번호 = phone.
void OpenStoreRegistration(const QString& phone);
