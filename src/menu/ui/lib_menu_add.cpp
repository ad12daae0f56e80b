/*
 * Loads the menu and category lists over HTTP into two global tables and posts changes to
 * categories. Both loads run through LoadList, which replaces a table only once the reply has been
 * read. Changes run through PostChange, which turns the reply into a ChangeOutcome and leaves the
 * tables alone, so gCategoryTable shows a change only after another Read_대분류_전체.
 */
#include "menu/ui/lib_menu_add.h"

#include "foundation/lib_encode.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/screen_base.h"

MenuTable gMenuTable;
CategoryTable gCategoryTable;

namespace {
const QString kModule = QStringLiteral("lib_MenuAdd");
const QString kLog = QStringLiteral("_WinHttp_3");
const QString kSuccess = QStringLiteral("성공");

// A failed exchange is told to the user; the caller keeps what it showed.
bool ExchangeFailed(const HttpReply& r) {
    if (r.ok()) return false;
    ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"));
    return true;
}
}  // namespace

// ---- loads and changes --------------------------------------------------------------------------

namespace {
// One whole-list load: the table is replaced by what a good exchange brought; a failed exchange
// keeps it, and a failure before the records empties it.
template <class Table, class Reader>
bool LoadList(const QString& proc, const QString& path, const RequestBody& body, Table& table, Reader read) {
    try {
        const HttpReply r = PostLogged(proc, path, body, kLog);
        // Returning here skips the clear at the end, which is what keeps the old rows after a
        // failed exchange.
        if (ExchangeFailed(r)) return false;
        // The reader builds its result before the assignment, so a reader that throws never leaves
        // a half-filled table.
        table = read(r.text);
        return true;
    } catch (const RaisedError& e) {
        LogError(kModule, proc, e.description, int(e.number));
    } catch (const std::exception& e) {
        LogError(kModule, proc, QString::fromUtf8(e.what()));
    }
    // Reached only from the two handlers. The result is false as for a failed exchange, but the
    // table is now empty.
    table.clear();
    return false;
}
}  // namespace

bool Read_메뉴(const QString& category) {
    RequestBody body;
    body.add(QStringLiteral("category"), category);
    return LoadList(QStringLiteral("Read_메뉴"), QStringLiteral("/Admin/menuloading1.php"), body, gMenuTable, ReadMenuTable);
}

bool Read_대분류_전체() {
    return LoadList(QStringLiteral("Read_대분류_전체"), QStringLiteral("/Admin/categoryloading.php"), RequestBody(),
                    gCategoryTable, ReadCategoryTable);
}

namespace {
// There is no try here, unlike LoadList, so an exception from the exchange reaches the caller. The
// reply is copied out before it is judged, so answer is filled whatever the outcome.
ChangeOutcome PostChange(const QString& proc, const QString& path, const RequestBody& body, HttpReply* answer) {
    const HttpReply reply = PostLogged(proc, path, body, kLog);
    if (answer) *answer = reply;
    return OutcomeOf(reply, kSuccess);
}
}  // namespace

CategoryAddOutcome Add_대분류(const QString& name, const QString& discount, const QString& saving, const QString& foldYN,
                              HttpReply* answer) {
    RequestBody body;
    body.add(QStringLiteral("categoryt"), MvkEncodeAA(name));
    CategoryAddOutcome o;
    o.added = PostChange(QStringLiteral("Add_대분류"), QStringLiteral("/Admin/categoryAdd.php"), body, answer);
    // The name goes in as both old and new, so this modify renames nothing. It shares answer with
    // the add, so its reply overwrites the add's. After any other add outcome, rates stays empty.
    if (o.added == ChangeOutcome::Done) o.rates = Modify_대분류(name, name, discount, saving, foldYN, answer);
    return o;
}

ChangeOutcome Modify_대분류(const QString& oldName, const QString& newName, const QString& discount, const QString& saving,
                            const QString& foldYN, HttpReply* answer) {
    RequestBody body;
    // categoryt carries the present name and categoryt2 the one to store; both are encoded, while
    // the rates and the flag go as given.
    body.add(QStringLiteral("categoryt"), MvkEncodeAA(oldName))
        .add(QStringLiteral("categoryt2"), MvkEncodeAA(newName))
        .add(QStringLiteral("discount"), discount)
        .add(QStringLiteral("saving"), saving)
        .add(QStringLiteral("foldYN"), foldYN);
    return PostChange(QStringLiteral("Modify_대분류"), QStringLiteral("/Admin/categoryedit.php"), body, answer);
}

ChangeOutcome Delete_대분류(const QString& name, HttpReply* answer) {
    RequestBody body;
    body.add(QStringLiteral("categoryt"), MvkEncodeAA(name));
    return PostChange(QStringLiteral("Delete_대분류"), QStringLiteral("/Admin/categorydelete.php"), body, answer);
}
