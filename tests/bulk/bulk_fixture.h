#pragma once
// The batch registration dialog and the referral list against the loopback sample shop, the
// main window standing behind them (its balance labels).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <memory>

#include "bulk/ui/frm_batch_register.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "platform/mdb_reader.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace bulktest {

inline constexpr const char* kPhones = batch::kMemberPhonesPath;
inline constexpr const char* kSearch = kMemberSearchPath;
inline constexpr const char* kRegister = batch::kRegisterPath;
inline constexpr const char* kJoin = batch::kJoinMessagePath;
inline constexpr const char* kBalance = "/program/alramsavingLoading.php";

using Cell = std::optional<QString>;

// An Access file as the dialog sees it: a table morvek with four columns (or none, or one that
// is named but does not read whole: a file cut short).
class FakeSource : public AccessDatabase {
public:
    FakeSource(QVector<QVector<Cell>> rows, bool hasTable, int columns, bool whole = true, QVector<bool> numeric = {})
        : m_rows(std::move(rows)), m_has(hasTable), m_cols(columns), m_whole(whole), m_numeric(std::move(numeric)) {}
    QStringList tables() const override { return m_has ? QStringList{QStringLiteral("morvek")} : QStringList{}; }
    std::optional<AccessTable> readTable(const QString& name) const override {
        if (!m_has || !m_whole || name.compare(QStringLiteral("morvek"), Qt::CaseInsensitive) != 0) return std::nullopt;
        AccessTable t;
        for (int c = 0; c < m_cols; ++c) t.columns << QStringLiteral("F%1").arg(c);
        t.rows = m_rows;
        t.numeric = m_numeric;
        for (auto& row : t.rows) row.resize(m_cols);  // a cell for each column
        return t;
    }

private:
    QVector<QVector<Cell>> m_rows;
    bool m_has;
    int m_cols;
    bool m_whole;
    QVector<bool> m_numeric;
};

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        MainWindow().show();
        picked = testenv::ProgramFolder() + QStringLiteral("/source.mdb");  // exists; the fake reader answers
        QFile f(picked);
        f.open(QIODevice::WriteOnly);
        frm회원_일괄등록::SetFilePicker([this](QWidget*) { return picked; });
    }
    void TearDown() override {
        dlg.reset();
        SetAccessOpener(nullptr);
        frm회원_일괄등록::SetFilePicker(nullptr);
        DestroyMainWindow();
    }
    // Opens the dialog (not modal) and lets its first activation run.
    void Open() {
        dlg = std::make_unique<frm회원_일괄등록>();
        dlg->m_FirstActivated = true;
        dlg->show();
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg->m_FirstActivated && dlg->CurrentWork() == frm회원_일괄등록::Work::None; }));
    }
    void UseFile(QVector<QVector<Cell>> rows, bool hasTable = true, int columns = 4, bool whole = true) {
        SetAccessOpener([rows, hasTable, columns, whole, numeric = numericColumns](const QString&, QString*) {
            return std::make_unique<FakeSource>(rows, hasTable, columns, whole, numeric);
        });
    }
    // The kinds of the next file's columns (UseFile): true for a column of numbers.
    QVector<bool> numericColumns;
    // A file row: phone, points, memo.
    static QVector<Cell> Row(const Cell& phone, const Cell& points = QStringLiteral("0"), const Cell& memo = QString()) {
        return {QStringLiteral("id"), phone, points, memo};
    }
    void Command(int i) { QTest::mouseClick(dlg->CMD(i), Qt::LeftButton); }
    void ClickCell(int col, int row) {
        SpreadGrid& g = *dlg->SPR0;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
    }
    SpreadGrid& Grid() { return *dlg->SPR0; }
    QString Counter() const { return dlg->lbl전송대상->text(); }
    int Members(const QString& phone) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopMember& m : d.members) n += m.phone == phone ? 1 : 0;
            return n;
        });
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
    std::unique_ptr<frm회원_일괄등록> dlg;
    QString picked;
};

}  // namespace bulktest
