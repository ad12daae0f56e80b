#pragma once
// The words a change's answer is read by, in one place: the closed vocabulary of yes, the closed
// vocabulary a refusal may hold, the names of the tags, the units and labels of figures, and the
// words that deny a check's word. A new word is one line in one of these tables; how a word is
// read from them is outcome_words.*, what an answer comes to is change_outcome.*.
//
// Both vocabularies are closed: a word neither holds makes an answer unknown. There is no list
// of noes: the refusal vocabulary holds the words a refusal is written in, and a refusal needs
// one of the service's noes besides ("실패", a call's own refusal or marker).
#include <cstddef>
#include <span>
#include <string_view>

namespace vocab {

// ---- Korean stems ----------------------------------------------------------------------------
// A Korean word is made of stems and one ending that suits the last of them, or is one of the
// whole words below.
enum class Stem : unsigned char {
    Noun,      // the shop's nouns: both vocabularies ("포인트가", "쿠폰을")
    Doing,     // the verbs of doing: a sign of yes in their done forms ("처리되었습니다"); in a
               // refusal a noun only ("적립을", "발송 실패"), never a done form
    Success,   // the words of success: a sign; in a refusal only denied ("성공하지 못했습니다")
    Matter,    // nouns a refusal speaks of, which a yes never holds ("권한", "한도", "취소", "환불")
    No,        // the service's words of no ("실패", "오류", "부족"), in any form of theirs
    Advice,    // what a refusal asks the user to do ("다시 시도해주세요", "확인 바랍니다")
    Occurred,  // "발생": a refusal's word only after a word of no ("오류가 발생했습니다")
};
struct StemEntry {
    std::u16string_view word;
    Stem kind;
};
inline constexpr StemEntry kStems[] = {
    // Words of success.
    {u"성공", Stem::Success},
    {u"완료", Stem::Success},
    {u"정상", Stem::Success},
    // Verbs of doing.
    {u"처리", Stem::Doing},
    {u"충전", Stem::Doing},
    {u"등록", Stem::Doing},
    {u"저장", Stem::Doing},
    {u"전송", Stem::Doing},
    {u"발송", Stem::Doing},
    {u"지급", Stem::Doing},
    {u"적립", Stem::Doing},
    {u"구매", Stem::Doing},
    {u"수정", Stem::Doing},
    {u"변경", Stem::Doing},
    {u"적용", Stem::Doing},
    {u"발급", Stem::Doing},
    {u"승인", Stem::Doing},
    {u"반영", Stem::Doing},
    {u"설정", Stem::Doing},
    {u"추가", Stem::Doing},
    {u"생성", Stem::Doing},
    {u"갱신", Stem::Doing},
    {u"결제", Stem::Doing},
    {u"증정", Stem::Doing},
    {u"전달", Stem::Doing},
    {u"입력", Stem::Doing},
    {u"업로드", Stem::Doing},
    {u"업데이트", Stem::Doing},
    {u"선물", Stem::Doing},
    {u"가입", Stem::Doing},
    {u"사용", Stem::Doing},
    {u"지정", Stem::Doing},
    {u"추천", Stem::Doing},
    {u"게시", Stem::Doing},
    {u"판매", Stem::Doing},
    {u"주문", Stem::Doing},
    {u"기록", Stem::Doing},
    {u"계산", Stem::Doing},
    // The shop's nouns.
    {u"포인트", Stem::Noun},
    {u"쿠폰", Stem::Noun},
    {u"회원", Stem::Noun},
    {u"고객", Stem::Noun},
    {u"님", Stem::Noun},  // after a noun of a person only (kHonorific)
    {u"매장", Stem::Noun},
    {u"가맹점", Stem::Noun},
    {u"본사", Stem::Noun},
    {u"관리자", Stem::Noun},
    {u"담당자", Stem::Noun},
    {u"서버", Stem::Noun},
    {u"시스템", Stem::Noun},
    {u"정보", Stem::Noun},
    {u"내역", Stem::Noun},
    {u"내용", Stem::Noun},
    {u"문자", Stem::Noun},
    {u"메시지", Stem::Noun},
    {u"메세지", Stem::Noun},
    {u"알림", Stem::Noun},
    {u"알림톡", Stem::Noun},
    {u"안내", Stem::Noun},
    {u"안내문", Stem::Noun},
    {u"이벤트", Stem::Noun},
    {u"공지", Stem::Noun},
    {u"공지사항", Stem::Noun},
    {u"이미지", Stem::Noun},
    {u"로고", Stem::Noun},
    {u"사진", Stem::Noun},
    {u"파일", Stem::Noun},
    {u"페이지", Stem::Noun},
    {u"게시물", Stem::Noun},
    {u"상품", Stem::Noun},
    {u"메뉴", Stem::Noun},
    {u"금액", Stem::Noun},
    {u"잔액", Stem::Noun},
    {u"잔여", Stem::Noun},
    {u"잔고", Stem::Noun},
    {u"보유", Stem::Noun},
    {u"누적", Stem::Noun},
    {u"총", Stem::Noun},
    {u"합계", Stem::Noun},
    {u"현재", Stem::Noun},
    {u"등급", Stem::Noun},
    {u"번호", Stem::Noun},
    {u"전화", Stem::Noun},
    {u"휴대폰", Stem::Noun},
    {u"인증", Stem::Noun},
    {u"카드", Stem::Noun},
    {u"현금", Stem::Noun},
    {u"건수", Stem::Noun},
    {u"결과", Stem::Noun},
    {u"혜택", Stem::Noun},
    {u"스탬프", Stem::Noun},
    {u"마일리지", Stem::Noun},
    {u"적립금", Stem::Noun},
    {u"충전금", Stem::Noun},
    {u"신규", Stem::Noun},
    {u"전체", Stem::Noun},
    {u"모든", Stem::Noun},
    {u"첫", Stem::Noun},
    {u"재", Stem::Noun},
    {u"추천인", Stem::Noun},
    {u"경품", Stem::Noun},
    {u"리뷰", Stem::Noun},
    {u"답변", Stem::Noun},
    {u"준회원", Stem::Noun},
    {u"카테고리", Stem::Noun},
    {u"분류", Stem::Noun},
    {u"대분류", Stem::Noun},
    {u"순서", Stem::Noun},
    {u"초청장", Stem::Noun},
    {u"사항", Stem::Noun},
    {u"률", Stem::Noun},
    {u"율", Stem::Noun},
    // Nouns of a refusal: what was missing, wrong or refused, and the words that undo or hold
    // back, which no yes holds.
    {u"권한", Stem::Matter},
    {u"한도", Stem::Matter},
    {u"요청", Stem::Matter},
    {u"입력값", Stem::Matter},
    {u"값", Stem::Matter},
    {u"형식", Stem::Matter},
    {u"항목", Stem::Matter},
    {u"필수", Stem::Matter},
    {u"아이디", Stem::Matter},
    {u"비밀번호", Stem::Matter},
    {u"계정", Stem::Matter},
    {u"사용자", Stem::Matter},
    {u"세션", Stem::Matter},
    {u"로그인", Stem::Matter},
    {u"접근", Stem::Matter},
    {u"접속", Stem::Matter},
    {u"데이터베이스", Stem::Matter},
    {u"점검", Stem::Matter},
    {u"연결", Stem::Matter},
    {u"통신", Stem::Matter},
    {u"데이터", Stem::Matter},
    {u"코드", Stem::Matter},
    {u"조회", Stem::Matter},
    {u"상태", Stem::Matter},
    {u"최소", Stem::Matter},
    {u"최대", Stem::Matter},
    {u"기간", Stem::Matter},
    {u"유효", Stem::Matter},
    {u"날짜", Stem::Matter},
    {u"재고", Stem::Matter},
    {u"수량", Stem::Matter},
    {u"이름", Stem::Matter},
    {u"중", Stem::Matter},  // "사용중인 회원이 있습니다"
    {u"고객센터", Stem::Matter},
    {u"발신", Stem::Matter},
    {u"수신", Stem::Matter},
    {u"수신자", Stem::Matter},
    {u"사유", Stem::Matter},
    {u"원인", Stem::Matter},
    {u"취소", Stem::Matter},
    {u"환불", Stem::Matter},
    {u"반환", Stem::Matter},
    {u"삭제", Stem::Matter},
    {u"탈퇴", Stem::Matter},
    {u"예약", Stem::Matter},
    {u"접수", Stem::Matter},
    {u"대기", Stem::Matter},
    {u"보류", Stem::Matter},
    {u"임시", Stem::Matter},
    {u"무효", Stem::Matter},
    // The service's words of no.
    {u"실패", Stem::No},
    {u"오류", Stem::No},
    {u"에러", Stem::No},
    {u"불가", Stem::No},
    {u"불가능", Stem::No},
    {u"부족", Stem::No},
    {u"초과", Stem::No},
    {u"만료", Stem::No},
    {u"중복", Stem::No},
    {u"불일치", Stem::No},
    {u"누락", Stem::No},
    {u"거부", Stem::No},
    {u"반려", Stem::No},
    {u"제한", Stem::No},
    {u"차단", Stem::No},
    {u"금지", Stem::No},
    {u"장애", Stem::No},
    {u"문제", Stem::No},
    {u"잘못", Stem::No},
    {u"미달", Stem::No},
    {u"위반", Stem::No},
    {u"예외", Stem::No},
    // What a refusal asks for.
    {u"시도", Stem::Advice},
    {u"재시도", Stem::Advice},
    {u"확인", Stem::Advice},
    {u"문의", Stem::Advice},
    {u"연락", Stem::Advice},
    {u"선택", Stem::Advice},
    {u"이용", Stem::Advice},
    {u"발생", Stem::Occurred},
};

// A syllable before a verb of doing or a word of success that makes it a word of no ("미처리",
// "미완료", "비정상", "불성공").
inline constexpr std::u16string_view kNoPrefixes = u"미비불";

// ---- Endings ---------------------------------------------------------------------------------
// The honorific: a stem only after a noun ("고객님", "사용자님"), never after a verb of doing or a
// word of success ("처리님", "완료님"), nor alone; after a name, see IsNameWithHonorific.
inline constexpr std::u16string_view kHonorific = u"님";
// The words of address that may follow a member's name apart from it ("김영희 고객님", "이재민
// 님께"): the name before them is data, as one joined to 님 is.
inline constexpr std::u16string_view kAddresses[] = {u"님", u"고객님", u"회원님"};
// The nouns that name a measure of what comes before them: after a verb of doing a noun
// ("적립률"), after a word of success of neither vocabulary ("완료율 50%", "성공률": a share
// of it done is no yes).
inline constexpr std::u16string_view kMeasures[] = {u"률", u"율"};
// What a noun may end in: a particle ("포인트가", "쿠폰을", "고객님께").
inline constexpr std::u16string_view kParticles[] = {u"이", u"가",   u"을", u"를",   u"은", u"는", u"의", u"에",  u"에게",
                                                     u"께", u"께서", u"로", u"으로", u"와", u"과", u"도", u"에서"};
// The done forms of a verb of doing or a word of success: a sign ("처리되었습니다", "완료됨",
// "적립해드렸습니다"); "등록 되었습니다" has it as a word of its own (kDoneVerbs).
inline constexpr std::u16string_view kDoneEndings[] = {u"되었습니다", u"되었어요",     u"되었음",    u"되었다", u"되었네요",
                                                       u"되셨습니다", u"됐습니다",     u"됐어요",    u"됐음",   u"됐다",
                                                       u"됨",         u"했습니다",     u"했어요",    u"했음",   u"했다",
                                                       u"함",         u"하였습니다",   u"하였어요",  u"하였음", u"하였다",
                                                       u"하셨습니다", u"해드렸습니다", u"해드렸어요"};
// Other endings of a verb of doing or a word of success: "처리된 포인트", "적립해 드렸습니다"
// (a sign only after a word of success); "완료입니다" (a sign) and "정상적으로" after a word of
// success alone.
inline constexpr std::u16string_view kDoingEndings[] = {u"된", u"해"};
inline constexpr std::u16string_view kSuccessCopula = u"입니다";
inline constexpr std::u16string_view kSuccessAdverb = u"적으로";

// A noun said to be what it is ("회원입니다", "중복된 쿠폰입니다"), in a refusal.
inline constexpr std::u16string_view kCopulas[] = {u"입니다", u"이에요", u"예요",   u"임",  u"이다",
                                                   u"인",     u"이라",   u"이라서", u"이며"};
// A word of no in its forms ("실패했습니다", "부족합니다", "만료되었습니다", "중복된",
// "실패했지만": what follows is read on its own), besides a particle, a copula and the done forms.
inline constexpr std::u16string_view kNoEndings[] = {u"합니다", u"해요",   u"된",     u"한",       u"하여",
                                                     u"되어",   u"해서",   u"되어서", u"하고",     u"하다",
                                                     u"했는데", u"했지만", u"했으나", u"하였으나", u"되었으나",
                                                     u"됐는데", u"으로",   u"이므로", u"하였고",   u"했고"};
// A verb of doing denied, or what cannot be done ("저장하지 못했습니다", "등록되지 않았습니다",
// "처리할 수 없습니다"), in a refusal.
inline constexpr std::u16string_view kDeniedEndings[] = {u"하지", u"되지", u"할", u"될"};
// What a refusal asks ("다시 시도해주세요", "확인 바랍니다", "문의하세요", "재등록 해주세요").
inline constexpr std::u16string_view kAdviceEndings[] = {u"해",       u"해주세요",     u"해주십시오", u"하세요",   u"하십시오",
                                                         u"바랍니다", u"부탁드립니다", u"해보세요",   u"하시기",   u"해주시기",
                                                         u"하신",     u"하여",         u"필요",       u"요망",     u"하시고",
                                                         u"해야",     u"해야합니다",   u"해주시고",   u"해주셔요", u"주세요",
                                                         u"주십시오"};
// What joins advice to what follows it ("확인 후", "확인하신후", "확인해서"). After a verb of doing
// it tells the deed done ("적립후 알림톡 실패", "적립해서 문자 실패"), so a refusal never holds a
// verb of doing with one of these, nor a verb of doing before the word "후" ("적립 후 문자 발송
// 실패": of neither vocabulary, the answer unknown).
inline constexpr std::u16string_view kAdviceJoinings[] = {u"후", u"해서", u"하신후"};
inline constexpr std::u16string_view kAfter = u"후";
// The marks that end a clause or lead to the next. A verb of doing alone right before one states
// the deed ("500P 적립, 알림 실패", "적립 / 문자 실패", "적립 - 알림 실패", "적립 > 문자 실패"): no
// refusal holds it, so beside a no it says both.
inline constexpr std::u16string_view kClauseMarks = u",/|;-~>=\u00B7\uFF0C\u3001\u2192";

// How a done form begins, whatever joins it to the next clause ("성공했으나", "발송되었지만").
inline constexpr std::u16string_view kDoneBeginnings[] = {u"되었", u"됐",     u"했",   u"하였", u"됨",
                                                          u"함",   u"해드렸", u"하셨", u"되셨"};

// ---- Smiles -----------------------------------------------------------------------------------
// A smile made of marks ("적립되었습니다^^", "적립 :) 문자 실패"): of a yes, as courtesy is, but no
// refusal holds it, so beside a no it says both.
inline constexpr std::u16string_view kSmiles[] = {u"^^", u"^-^", u"^.^", u":)", u":-)", u";)", u";-)", u"=)", u":]"};

// ---- Whole words -----------------------------------------------------------------------------
// Courtesy and the words that only join others: of a yes.
inline constexpr std::u16string_view kCourtesy[] = {u"감사합니다", u"고맙습니다", u"감사드립니다", u"감사해요", u"수고하셨습니다",
                                                    u"이용해",     u"주셔서",     u"모두",         u"잘",       u"및",
                                                    u"줄바꿈"};  // the service's line break in a message ("!줄바꿈!")
// The done forms of the verbs of giving and sending, a sign of yes ("포인트를 보냈습니다"), and of
// 되다 and 하다 standing apart from their verb ("등록 되었습니다", "저장 됐어요", "수정 했습니다").
inline constexpr std::u16string_view kDoneVerbs[] = {u"보냈습니다", u"보냈어요",  u"보냈음",     u"보냄",     u"드렸습니다",
                                                     u"드렸어요",   u"드림",      u"마쳤습니다", u"마쳤음",   u"쌓였습니다",
                                                     u"쌓였어요",   u"쌓였음",    u"되었습니다", u"되었어요", u"됐습니다",
                                                     u"됐어요",     u"되었음",    u"됐음",       u"됨",       u"했습니다",
                                                     u"했어요",     u"하였습니다"};
// The whole words a refusal may hold besides its stems: words of no, courtesy, and words that
// say neither ("이미", "다시", "해당").
inline constexpr std::u16string_view kRefusalWords[] = {
    // Words of no.
    u"없습니다", u"없음", u"없어요", u"없는", u"없다", u"없어", u"않습니다", u"않았습니다", u"않음", u"않은", u"않아요",
    u"않았어요", u"않았음", u"못했습니다", u"못하였습니다", u"못했어요", u"못함", u"못", u"안됨", u"안됩니다", u"안돼요", u"안",
    u"아닙니다", u"아님", u"아니에요", u"아니다", u"틀림", u"틀렸습니다", u"틀립니다", u"틀려요", u"맞지", u"일치하지",
    u"올바르지", u"유효하지", u"존재하지", u"찾을", u"찾지", u"넘었습니다", u"넘었어요", u"모자랍니다", u"모자람", u"모잘람",
    // Courtesy.
    u"죄송합니다", u"죄송해요", u"죄송하지만", u"미안합니다", u"양해", u"부탁드립니다", u"바랍니다", u"주세요", u"주십시오",
    u"해주세요", u"감사합니다", u"고맙습니다", u"및", u"줄바꿈",
    // The service's markers, a screen's no or another's ("이미가입 코드있어").
    u"이미가입", u"코드있어", u"대기있음", u"문자열틀림", u"쿠폰모잘람", u"포인트모잘람", u"중복이야", u"초과초과초과",
    u"있음있음있음", u"매장있음",
    // Words of neither.
    u"이미", u"다시", u"잠시", u"잠시후", u"후", u"나중에", u"일시적인", u"일시적으로", u"해당", u"아직", u"수", u"또는", u"다른",
    u"입니다"};

// ---- Latin -----------------------------------------------------------------------------------
// Words of assent (a sign of yes), the shop's nouns (a label of the number after them, "SMS
// 3건"; a refusal may name them: "SMS 실패"), the units of points, and words of no a refusal
// may hold beside the service's "실패" ("fail 실패").
inline constexpr std::string_view kYesWords[] = {"complete",  "completed",  "done", "ok",      "okay", "saved", "success",
                                                 "succeeded", "successful", "true", "updated", "y",    "yes"};
inline constexpr std::string_view kLatinNouns[] = {"coupon", "lms", "mms", "point", "sms", "sns"};
inline constexpr std::string_view kLatinRefusalNouns[] = {"db", "id", "ip", "limit", "pw"};
inline constexpr std::string_view kLatinNoWords[] = {"denied", "err", "error", "fail", "failed", "failure", "false", "ng", "no"};
inline constexpr std::string_view kLatinUnits[] = {"p", "pt"};

// ---- Numbers: units and labels ---------------------------------------------------------------
// A unit after a number, with its particle ("1건", "5,000점이", "3명에게"). A figure of points or
// money may be 0 where it is a balance or what accrued ("적립 0p", "잔여 0점", "잔액 0원"); a
// count of the change never (a 0 or below is no yes: "총 0건 발송되었습니다").
inline constexpr std::u16string_view kFigureUnits[] = {u"점", u"원", u"포인트", u"만원", u"천원", u"만", u"천"};
inline constexpr std::u16string_view kCountUnits[] = {u"건", u"회", u"명", u"개", u"장", u"매", u"일", u"번", u"통"};
// The labels of a balance or of what accrued, which may read 0 in a message's figure line
// ("잔여 0p", "잔액포인트 0점", "적립 0p"); "총" and "합계" label a count of the change.
inline constexpr std::u16string_view kFigureLabels[] = {u"잔여", u"잔액", u"잔고", u"보유", u"누적", u"현재", u"적립"};
inline constexpr std::u16string_view kFigureLabelTails[] = {u"포인트", u"금액"};

// ---- Tag names -------------------------------------------------------------------------------
// A status: its core word ("result", "status", "success"; "code", whose 500 or E001 no reader can
// tell from a yes), in the spellings services write it
// with ("success_yn", "result_cd", "resultCode", "is_success", "okflag"); in Korean "결과",
// "상태". It says yes with one bare yes and no with anything else.
inline constexpr std::string_view kStatusCores[] = {"res",   "result", "results", "ret",     "return", "rslt", "rst", "stat",
                                                    "state", "status", "succ",    "success", "ok",     "okay", "code"};
inline constexpr std::string_view kStatusPrefixes[] = {"is"};
inline constexpr std::string_view kStatusSuffixes[] = {"yn", "cd", "code", "flag", "flg"};
inline constexpr std::u16string_view kKoreanStatusNames[] = {u"결과", u"상태", u"처리결과", u"성공여부"};
// A message field: the service speaking, read as its words ("msg", "message", "msgText";
// "결과메시지", "처리메세지": a Korean one of what the call does, as a Korean count is).
inline constexpr std::string_view kMessageParts[] = {"msg", "message"};
inline constexpr std::u16string_view kKoreanMessageNames[] = {u"메시지", u"메세지"};
// A count of what the call does: a positive count is a sign of yes ("send_count[3]send_count",
// "cnt[1]cnt", "발송건수[2]발송건수"), 0 or below none. Its other parts name what it counts: the
// shop's nouns (kLatinNouns) and the verbs of doing below; a count of anything else ("pending_cnt",
// "wait_count", "대기건수") tells nothing. A sum or a total is an amount, no count ("합계", "total").
inline constexpr std::string_view kCountParts[] = {"cnt", "count", "counts"};
inline constexpr std::string_view kLatinDoing[] = {"add", "gift", "insert", "issue", "proc",
                                                   "reg", "save", "send",   "sent",  "update"};
inline constexpr std::u16string_view kKoreanCountNames[] = {u"건수", u"횟수", u"개수", u"수량"};
// A name that says no: a part of it begins so ("error", "errcode", "failReason", "ErrorCount",
// "warning", "reason"); "cancel" only where the call's verb is not 취소.
inline constexpr std::string_view kNoNameBeginnings[] = {"abort",   "deni",         "deny",   "err",   "except", "fail", "fatal",
                                                         "invalid", "insufficient", "reason", "refus", "reject", "warn"};
inline constexpr std::string_view kCancelName = "cancel";
inline constexpr std::u16string_view kCancelVerb = u"취소";
// A bare status, the value a flag holds (in any case; a lone letter too: "sms[X]sms", "send[F]send");
// under a name that is neither a status
// nor one the call shows, it makes the answer unknown ("state[fail]state", "code[-1]code").
inline constexpr std::string_view kBareStatuses[] = {"y",       "n",     "t",     "f",       "o",  "x",    "yes",
                                                     "no",      "true",  "false", "ok",      "ng", "fail", "failed",
                                                     "failure", "error", "err",   "success", "0",  "1",    "-1"};

// ---- The check (the code check, the sign-in) --------------------------------------------------
// What denies a check's word: the syllable before it ("비성공"), what follows it in its word
// ("성공하지"), the word, number or mark after it ("성공 X", "성공: N", "성공이 아닙니다"), the
// word after the noun it qualifies ("성공한 건 없음", "성공 여부: 0", "인증 성공 건수: 0"); and
// a word of no anywhere in the service's words, Korean (a stem of Stem::No inside any word: "인증
// 오류 성공", "만료된 코드", unless its word or the next one denies it: "오류 없이", "실패하지
// 않고") and Latin (kLatinNoWords: "성공 error", "NG 성공").
inline constexpr std::u16string_view kDenyingSyllables = u"비불미무";
inline constexpr std::u16string_view kDenyingEndings[] = {u"하지", u"되지", u"못",   u"안", u"않",
                                                          u"아님", u"아니", u"아닙", u"없"};
inline constexpr std::u16string_view kDenyingWords[] = {u"않",   u"못",   u"아니", u"아님", u"아닙",   u"없",    u"안됨",
                                                        u"안됐", u"안되", u"안함", u"안했", u"미완료", u"미처리"};
inline constexpr std::string_view kDenyingLatin[] = {"x", "n", "not"};
// Words that say no by themselves, wherever they stand in a check's answer ("인증 성공, 회원 없음",
// "성공 처리 안됨", "번호 틀림", "잔액 모자람"), unless they deny a word of no right before them
// ("오류 없음", "문제 없이"): the denying words above, "안", and these beginnings.
inline constexpr std::u16string_view kNoBeginnings[] = {u"틀리", u"틀림", u"틀렸", u"틀립", u"틀려", u"모자", u"모잘"};
// Besides the words of no, the nouns a denying word after them clears ("이상 없음": all is well).
inline constexpr std::u16string_view kClearedByDenial[] = {u"이상"};
// The endings by which the word qualifies the noun after it ("성공한 건", "성공된 내역").
inline constexpr std::u16string_view kQualifyingEndings[] = {u"한", u"된"};
// The nouns a check's word qualifies whose value follows them ("성공 여부: N", "성공 건수 0").
inline constexpr std::u16string_view kQualifierNouns[] = {u"여부", u"건수", u"결과", u"상태", u"횟수", u"개수", u"수"};

// ---- Another voice ---------------------------------------------------------------------------
// The elements an HTML page is made of; the service's own answers are tagged text.
inline constexpr std::string_view kHtmlElements[] = {
    "a",   "address", "b",     "body", "br",     "center", "code",  "div",    "em",  "font",  "form", "h1",   "h2", "h3",
    "h4",  "h5",      "h6",    "head", "hr",     "html",   "i",     "iframe", "img", "li",    "link", "meta", "ol", "p",
    "pre", "script",  "small", "span", "strong", "style",  "table", "td",     "th",  "title", "tr",   "u",    "ul",
};
// Latin words of a database's, a script's or a web server's message, whole and as the beginnings
// of a word ("Deadlock", "Exception", "Warning").
inline constexpr std::string_view kOtherVoiceWords[] = {
    "column",   "constraint", "deprecated", "detail",  "hint",      "lock",        "mariadb",  "mysql",     "nan",       "nil",
    "null",     "odbc",       "panic",      "pdo",     "pgsql",     "query",       "rollback", "row",       "sql",       "sqlite",
    "sqlstate", "syntax",     "table",      "timeout", "traceback", "transaction", "uncaught", "undefined", "unhandled", "whoops",
};
inline constexpr std::string_view kOtherVoiceBeginnings[] = {"deadlock", "except", "fatal", "postgre", "warn"};
// The Korean labels of a database's messages, as PostgreSQL writes them ("오류:  ", "상세정보:  ");
// those a shop writes too ("알림: 저장되었습니다") only with PostgreSQL's two blanks.
inline constexpr std::u16string_view kDatabaseLabels[] = {u"오류",     u"경고", u"치명적오류", u"손상", u"로그", u"디버그",
                                                          u"상세정보", u"힌트", u"쿼리",       u"구문", u"위치", u"자료"};
inline constexpr std::u16string_view kSharedLabels[] = {u"알림", u"정보", u"내용"};
// The endings of a picture's file name (the picture uploads answer with one).
inline constexpr std::string_view kPictureEndings[] = {"png", "jpg", "jpeg", "gif", "bmp", "webp"};

// ---- Lookups ---------------------------------------------------------------------------------
// Each word is looked up in several of these tables: the first unit is compared before the
// whole, since most words begin with no entry's.
template <class View, std::size_t N>
bool Holds(const View (&set)[N], View w) {
    if (w.empty()) return false;
    for (const View& s : set)
        if (s.front() == w.front() && s == w) return true;
    return false;
}
template <std::size_t N>
bool BeginsWithOne(std::u16string_view w, const std::u16string_view (&set)[N]) {
    if (w.empty()) return false;
    for (const std::u16string_view& b : set)
        if (b.front() == w.front() && w.substr(0, b.size()) == b) return true;
    return false;
}
// The stems that begin with c, of every kind.
std::span<const StemEntry> StemsBeginningWith(char16_t c);
// The longest Korean word read against the stems: no word of either vocabulary is longer.
inline constexpr std::size_t kLongestKorean = 32;
// A Latin word of at most this many letters is looked up whole.
inline constexpr std::size_t kLongestLatin = 12;

}  // namespace vocab
