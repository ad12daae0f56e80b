#pragma once
// frm회원관리: the member list screen (search, list, detail of one member, member commands).
#include <QString>
#include <QWidget>

class frm회원관리 : public QWidget {
public:
    explicit frm회원관리(QWidget* parent = nullptr);
    ~frm회원관리() override;

    bool m_FirstActivated = false;
    QString m_CheckNum;
    qint32 m_Price = 0;
};
