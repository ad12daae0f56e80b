#pragma once
// Rules of the member list's two maintenance tools: the member-number import from
// config_sdc.mdb and the duplicate-accumulation check. They walk the list grid's rows and keep
// their progress in their own button caption.
#include <QString>
#include <optional>

class RequestBody;
struct AccessTable;

inline constexpr const char* kImportCaption = "솔담채 회원번호 넣기";
inline constexpr const char* kDuplicateCaption = "이전적립 중복체크";
inline constexpr const char* kFormerMemberFile = "config_sdc.mdb";
inline constexpr const char* kFormerMemberTable = "Pelgrin";
inline constexpr const char* kMemberEditViewPath = "/program/SearchMember1Detail2.php";
inline constexpr const char* kMemberSavePath = "/program/MemberInfoEdit.php";
inline constexpr const char* kMemberPointsPath = "/vbPHP/Memberpointload.php";

// "1,234/5,678".
QString ToolProgressCaption(int row, int rowCount);
// Row to start with: 1 for the initial caption, else the row after the caption's leading number.
int ToolStartRow(const QString& caption, const QString& initialCaption);

// The former member number of the one Pelgrin row in which one of the three phone numbers
// (its three pieces joined) equals phone and `no` holds a value; trimmed. None with no match,
// with two or more matches, or when the table lacks a column the match needs.
std::optional<QString> FindFormerMemberNumber(const AccessTable& pelgrin, const QString& phone);

// The save request that carries memo + "/" + former number back with the member's other
// values as the edit view gave them. Fields whose source tag the view lacks are left out; so
// are the grade's name and number when the member's grade is none of the view's grades, so a
// save never blanks a grade.
RequestBody FormerNumberSaveBody(const QString& memberNum, const QString& editView, const QString& newMemo);
// The memo the import saves: the memo the edit view has just given (the grid's text of search
// time only when the view has none), then "/" and the former number. None when that memo
// already holds the number.
std::optional<QString> FormerNumberMemo(const QString& editView, const QString& listedMemo, const QString& former);

// The former-number look-up as a query with its phone parameter, for the day log.
QString FormerMemberQueryText();

// Number of ledger entries in a point-ledger reply ("<menubrrs>" marks).
int CountLedgerEntries(const QString& reply);
