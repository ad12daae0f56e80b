#pragma once
// frm회원관리: the member list screen. Left: search line, three buttons and the member grid;
// right: the detail of the picked member and the member commands. Two maintenance tools sit
// beyond the right edge.
#include <QString>
#include <QVector>
#include <array>

#include "foundation/ui/screen_base.h"
#include "foundation/member_search.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadGrid;


// Writes the search rows into the member grid (row count first, then every cell).
void ShowMemberRows(SpreadGrid& grid, const QVector<MemberListRow>& rows, bool devChannel);

class frm회원관리 : public ScreenBase {
public:
    // Command indexes of CMD(0) to CMD(12).
    enum Cmd {
        eCmd정보수정 = 0,
        eCmd포인트증정,
        eCmd포인트구매,
        eCmd쿠폰증정,
        eCmd보유쿠폰,
        eCmd보유포인트,
        eCmd적립하기,
        eCmd문자전송,
        eCmd내역,
        eCmd회원탈퇴,
        eCmd검색,
        eCmd전체검색,
        eCmd회원등록
    };

    explicit frm회원관리(QWidget* parent = nullptr);
    ~frm회원관리() override;

    // m_FirstActivated comes from the screen base.
    QString m_CheckNum;
    qint32 m_Price = 0;

    // ---- controls (pixel places of the layout)
    QLineEdit* txt검색어 = nullptr;
    SpreadGrid* SPR0 = nullptr;  // SPR(0)
    QFrame* BD0 = nullptr;
    QFrame* TmpBD0 = nullptr;
    QLabel* lbl이름 = nullptr;
    QLabel* lbl성별 = nullptr;
    QLabel* lbl생일 = nullptr;
    QLabel* lbl전화 = nullptr;
    QLabel* lbl총포인트 = nullptr;
    QLabel* lblSNS적립 = nullptr;
    QLabel* lbl추천적립 = nullptr;
    QLabel* lbl소멸포인트 = nullptr;
    QLabel* lbl구매포인트 = nullptr;
    QLabel* lbl최초방문 = nullptr;
    QLabel* lbl최종방문 = nullptr;
    QLabel* lbl총방문수 = nullptr;
    QLabel* lbl보유쿠폰 = nullptr;
    QLabel* lbl소멸쿠폰 = nullptr;
    QLabel* lbl회원등급 = nullptr;
    QPlainTextEdit* txt메모 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QPushButton* cmd솔담채_회원번호_넣기 = nullptr;
    QPushButton* cmd이전적립_중복체크 = nullptr;

    // ---- procedures
    bool Func_ReadSkin();
    bool Load_회원검색(bool allMembers);
    bool Load_회원(const QString& memberNum);
    void Clear_회원정보();
    void SPR_Click(int col, int row);
    bool 회원탈퇴_처리();
    void cmd솔담채_회원번호_넣기_Click();
    void cmd이전적립_중복체크_Click();

    // The fifteen detail labels in the order the detail clears them.
    QVector<QLabel*> DetailLabels() const;

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;
    bool OnEnterKey(QWidget* focus) override;

private:
    void BuildLayout();

    QString mPickedNum;                 // the last pick in the grid
    QVector<MemberListRow> mShownRows;  // the rows of the last answered search
    bool mImportRunning = false;
    bool mDuplicateRunning = false;
};
