/*
 * Holds the rules behind two tools of the member list: reading and writing the progress kept in a
 * button caption, finding a former member number in the Pelgrin table, and composing the memo and
 * the save request that store it. The import calls FindFormerMemberNumber for a row, then
 * FormerNumberMemo with the member's edit view, and passes the resulting memo to
 * FormerNumberSaveBody. An empty optional from either of the first two means there is nothing to
 * save for that row. No state is kept between calls.
 */
#include "members/member_tools.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_record.h"
#include "platform/mdb_reader.h"

namespace {
// A missing tag and a value other than "Y" both give "N", so a caller that must leave a missing
// field out has to test for the tag first.
QString YesNo(const QString& reply, const QString& tag) {
    QString value;
    return GetTagValue(reply, tag, value) && value == QStringLiteral("Y") ? QStringLiteral("Y") : QStringLiteral("N");
}
}  // namespace

QString ToolProgressCaption(int row, int rowCount) { return FormatThousands(row) + QLatin1Char('/') + FormatThousands(rowCount); }

int ToolStartRow(const QString& caption, const QString& initialCaption) {
    if (caption == initialCaption) return 1;
    // The caption names the last row taken: "12/340" gives 13.
    return ToLongValue(caption) + 1;
}

QString ToolResumeCaption(int row, int rowCount, const QString& initialCaption) {
    // Steps back one row so that ToolStartRow returns to this one: a stop at row 13 of 340 gives
    // "12/340". At row 1 nothing is done yet, so the initial caption comes back.
    return row <= 1 ? initialCaption : ToolProgressCaption(row - 1, rowCount);
}

std::optional<QString> FindFormerMemberNumber(const AccessTable& pelgrin, const QString& phone) {
    static const char* const kPhones[3][3] = {{"tel1", "tel2", "tel3"}, {"telO1", "telO2", "telO3"}, {"hp1", "hp2", "hp3"}};
    const int no = pelgrin.column(QStringLiteral("no"));
    int pieces[3][3];
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 3; ++k) pieces[p][k] = pelgrin.column(QString::fromLatin1(kPhones[p][k]));
    if (no < 0) return std::nullopt;
    for (const auto& col : pieces)
        for (int k : col)
            if (k < 0) return std::nullopt;

    std::optional<QString> found;
    int matches = 0;
    for (const auto& row : pelgrin.rows) {
        // A row shorter than the table and a null cell both read as empty text.
        const auto cell = [&row](int c) { return c < row.size() && row[c] ? *row[c] : QString(); };
        const QString number = cell(no);
        if (number.isEmpty()) continue;
        bool hit = false;
        for (const auto& col : pieces) {
            // The pieces are joined without separators, so "010", "1234" and "5678" match
            // "01012345678" but not a phone with hyphens. A row counts once even when two of its
            // phones match.
            if (cell(col[0]) + cell(col[1]) + cell(col[2]) == phone) {
                hit = true;
                break;
            }
        }
        if (!hit) continue;
        // A second matching row makes the number ambiguous, so none is returned.
        if (++matches > 1) return std::nullopt;
        found = number.trimmed();
    }
    return found;
}

RequestBody FormerNumberSaveBody(const QString& memberNum, const QString& editView, const QString& newMemo) {
    QString level;
    const bool hasLevel = GetTagValue(editView, QStringLiteral("level"), level);
    QString levelNum;
    bool gradeFound = false;
    if (hasLevel) {
        // The view names the member's grade, while the save also needs its number; that comes from
        // the first grade in the view's list with the same name.
        for (const QString& grade : SplitTaggedRecords(editView, kEditViewGradeList)) {
            if (GetTagValue(grade, QStringLiteral("levelname")) == level) {
                levelNum = GetTagValue(grade, QStringLiteral("levelnum"));
                gradeFound = true;
                break;
            }
        }
    }
    const auto has = [&editView](const char* tag) {
        QString ignored;
        return GetTagValue(editView, QString::fromLatin1(tag), ignored);
    };
    QString snst;
    for (const char* tag : {"snsi", "snsf", "snsb", "snse"}) {
        const QString t = QString::fromLatin1(tag);
        // A channel whose tag is missing counts as "N", so all four marks are sent in any case.
        const bool set = editView.contains(t + QStringLiteral("[Y]") + t);
        snst += QLatin1Char(' ') + t + QLatin1Char('[') + (set ? QLatin1Char('Y') : QLatin1Char('N')) + QLatin1Char(']') + t;
    }
    RequestBody body;
    body.add(QStringLiteral("numt"), memberNum);
    if (has("names")) body.add(QStringLiteral("name"), GetTagValue(editView, QStringLiteral("names")));
    if (gradeFound) body.add(QStringLiteral("levelname"), level);
    if (has("levelfrozen")) body.add(QStringLiteral("levelfrozen"), YesNo(editView, QStringLiteral("levelfrozen")));
    if (gradeFound) body.add(QStringLiteral("levelnum"), levelNum);
    body.add(QStringLiteral("memot"), ToLineBreakMarker(newMemo));
    if (has("deny")) body.add(QStringLiteral("denyt"), YesNo(editView, QStringLiteral("deny")));
    if (has("pointcheck")) body.add(QStringLiteral("pointcheck"), YesNo(editView, QStringLiteral("pointcheck")));
    body.add(QStringLiteral("snst"), snst);
    return body;
}

std::optional<QString> FormerNumberMemo(const QString& editView, const QString& listedMemo, const QString& former) {
    QString memo = listedMemo;
    GetTagValue(editView, QStringLiteral("memo"), memo);  // a missing tag keeps the listed memo
    if (memo.contains(former)) return std::nullopt;
    return memo + QLatin1Char('/') + former;
}

QString FormerMemberQueryText() {
    // Mirrors the match FindFormerMemberNumber makes in memory; change both together, or the log
    // describes another search.
    return QStringLiteral("SELECT [no] FROM [Pelgrin] WHERE ([tel1] & [tel2] & [tel3] = ? OR [telO1] & [telO2] & [telO3] = ? "
                          "OR [hp1] & [hp2] & [hp3] = ?) AND [no] <> ''");
}

int CountLedgerEntries(const QString& reply) { return int(reply.count(QStringLiteral("<menubrrs>"))); }
