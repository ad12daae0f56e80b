/*
 * Runs the dialog that creates a member grade. OpeningWork clears the boxes and then loads the
 * service's threshold into m_FirstT, which the hint and the default threshold are both derived
 * from. The add button reaches Save_회원등급 through Action. A save closes the dialog through mClose
 * only when the reply reads as Added; the other outcomes show a message and leave the typed values
 * in place.
 */
#include "grades/frm_grade_add.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "foundation/service_wait.h"
#include "foundation/lib_log.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/window_effects.h"
#include "foundation/main_window_link.h"

using namespace grades;

namespace {
const QString kName = QStringLiteral("frm회원_등급추가");
}  // namespace

frm회원_등급추가::frm회원_등급추가() : GradeDialogFrame(kName, QStringLiteral("회원 등급 추가")) {
    lbl등급적용기준 = AddLabel(QString(), 205, 10, 130, 19, 11.25, QColor(160, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           frThreshold);
    lbl등급적용기준->setObjectName(QStringLiteral("lbl등급적용기준"));
    lbl등급적용기준->setTextFormat(Qt::PlainText);
    AddCmd(0, QStringLiteral("추 가"), 25, 335, 582, 44);
    WireButton(0);
    Form_Load();
    // Off until Load_회원등급_설정 turns it on, so no save starts before the threshold has been asked
    // for.
    CMD(0)->setEnabled(false);
}

void frm회원_등급추가::OpeningWork() {
    TryStep([&] {
        ClearBoxes();
        lbl등급적용기준->clear();
    });
    TryStep([&] { Load_회원등급_설정(); });
    // Lets the cleared boxes and the hint paint before the focus moves; typed input stays queued.
    DoEvents();
    TryStep([&] { txt회원등급->setFocus(); });
}

bool frm회원_등급추가::Load_회원등급_설정() {
    return Trap(kName, QStringLiteral("Load_회원등급_설정"), [&] {
        const HttpReply reply =
            WithWait([&] { return PostLogged(QStringLiteral("Load_회원등급_설정"), kAddLoadPath, RequestBody()); });
        TryStep([&] { GetTagValue(reply.text, QStringLiteral("point"), m_FirstT); });
        TryStep([&] { lbl등급적용기준->setText(AddHint(m_FirstT, false)); });
        CMD(0)->setEnabled(true);
    });
}

void frm회원_등급추가::Action(int i) {
    if (i == 0) Save_회원등급();
}

bool frm회원_등급추가::Save_회원등급() {
    return Trap(kName, QStringLiteral("Save_회원등급"), [&] {
        if (!AskYesNo(QStringLiteral("회원등급을 생성 하시겠습니까?"), this)) return;
        const QString name = txt회원등급->text();
        // The blanks are removed from a copy: a name of spaces alone is refused, while any other
        // name goes out with its spaces as typed.
        if (QString(name).remove(QLatin1Char(' ')).isEmpty()) {
            ShowMessage(QStringLiteral("회원등급명은 빈칸이 될수없습니다."), this);
            return;
        }
        Rates rates = TypedRates();
        FillEmptyRates(rates);
        // Written back so that the boxes show the zeros that are about to be sent.
        ShowRates(rates);
        // With m_FirstT "5000" an empty box becomes 5001. This has to come before AddBody, which
        // reads the box.
        if (txt등급적용기준->text().isEmpty()) txt등급적용기준->setText(QString::number(NextThreshold(m_FirstT)));
        RequestBody body = WithWait([&] { return AddBody(name, rates, txt등급적용기준->text()); });
        const HttpReply reply = PostLogged(QStringLiteral("Save_회원등급"), kAddPath, body);
        // The text is read for markers only after a successful exchange; anything else counts as
        // Failed.
        const AddOutcome o = reply.ok() ? ReadAddOutcome(reply.text) : AddOutcome::Failed;
        if (o == AddOutcome::Added) {
            mClose = true;
            return;
        }
        ShowMessage(AddMessage(o), this);
        if (o == AddOutcome::TooLow) {
            // The refusal brings the current highest threshold, so the hint and the next default
            // move with it: "7000" makes the hint "7001이상".
            TryStep([&] { GetTagValue(reply.text, QStringLiteral("point"), m_FirstT); });
            TryStep([&] { lbl등급적용기준->setText(AddHint(m_FirstT, true)); });
        }
    });
}
