/*
 * Fixed answer texts for tests that check how a reply without a named word is judged. There is no
 * logic here: the tables are constants that a test loops over. One table groups unsuccessful and
 * successful texts by family, so that each refusal can be held against a success of similar shape.
 * The other two are flat lists, one of texts that must be taken as refused and one of texts that
 * must be taken as done. No table depends on another, and a new text takes effect just by being
 * added to the right list.
 */
#pragma once
// Answers a shop's backend writes by hand to a change whose word is not known, by family: a few
// noes of each family beside yeses of the same shape. The rule's table (change_outcome_test)
// judges them all, and the 포인트 구매 dialog is walked through every one (point_purchase_test).
#include <vector>

namespace families {

// Filled by position in the order name, noes, yeses. Both lists have the same type, so swapping
// them in an entry still compiles and silently turns that family's expectations round.
struct Family {
    // A label for people to read; the texts themselves carry no family mark.
    const char* name;
    // Several hold a success word on purpose: "처리완료되지 않았습니다" contains 처리완료, and "result[1]result
    // msg[한도 초과]msg" has a 1 beside its refusal. Finding a good word is therefore not enough to
    // call an answer done.
    std::vector<const char*> noes;   // no yes: unknown
    // These guard against a rule that grows too strict. "이미지 등록 완료" starts with the letters of 이미
    // but is no "already", and "ErrorCount[0]ErrorCount" has Error in its tag while reporting
    // none.
    std::vector<const char*> yeses;  // the same shapes saying done
};

// The same yes may stand in more than one family, as "정상 처리되었습니다." does under retry and access, so
// a text is no unique key. What must not happen is one text standing both as a no and as a yes,
// since a rule that sees only the text could not satisfy both. The vectors are built at run time
// during static initialisation, so another file's static initialiser should not read them.
inline const std::vector<Family> kNoes = {
    {"retry",
     {"잠시 후 다시 시도해 주세요.", "잠시후 다시 시도해주세요", "다시 시도하십시오.", "나중에 다시 이용해 주세요.",
      "일시적으로 처리할 수 없습니다. 다시 시도해 주세요.", "재시도 바랍니다", "처리 중입니다. 잠시만 기다려 주세요.",
      "요청이 많아 처리가 지연되고 있습니다."},
     {"정상 처리되었습니다.", "처리되었습니다", "충전 완료되었습니다."}},
    {"login or session",
     {"세션이 만료되었습니다.", "로그인이 필요합니다.", "다시 로그인해 주세요.", "로그인 후 이용해 주세요",
      "인증이 만료되었습니다. 다시 로그인하세요.", "로그인 정보가 일치하지 않습니다.", "아이디 또는 비밀번호가 틀렸습니다."},
     {"포인트가 충전되었습니다.", "쿠폰이 발급되었습니다.", "구매가 완료되었습니다."}},
    {"already",
     {"이미 발급된 쿠폰입니다.", "이미 처리되었습니다.", "이미 등록된 회원입니다", "이미 사용된 쿠폰입니다.",
      "이미 지급 완료된 요청입니다.", "이미처리됨", "동일한 요청이 이미 처리되었습니다."},
     {"쿠폰이 발급되었습니다.", "처리되었습니다.", "회원 등록 완료", "이미지 등록 완료"}},
    {"input",
     {"필수 항목이 누락되었습니다.", "입력값을 확인해 주세요.", "금액을 입력하세요", "전화번호 형식이 올바르지 않습니다.",
      "인증번호가 틀렸습니다.", "잘못된 금액입니다.", "포인트는 숫자만 입력 가능합니다.", "회원번호를 확인 바랍니다."},
     {"입력되었습니다.", "금액이 충전되었습니다.", "회원번호 3001 등록 완료"}},
    {"access",
     {"접근 권한이 없습니다.", "허용되지 않은 접근입니다.", "권한 없음", "비정상적인 접근입니다.", "차단된 IP입니다.",
      "잘못된 접근입니다.", "접근이 거부되었습니다."},
     {"정상 처리되었습니다.", "승인되었습니다.", "정상"}},
    {"load",
     {"서버 과부하", "서버 과부하로 처리가 지연되고 있습니다.", "접속자가 많습니다.", "접속량이 많아 잠시 후 이용해 주세요.",
      "현재 이용자가 많아 처리할 수 없습니다.", "서버가 혼잡합니다.", "트래픽 폭주"},
     {"서버 저장 완료", "처리완료", "저장되었습니다."}},
    {"state",
     {"종료되었습니다.", "이벤트가 종료되었습니다.", "판매가 중지되었습니다.", "탈퇴한 회원입니다.", "휴면 계정입니다.",
      "쿠폰 발급이 마감되었습니다.", "거절되었습니다.", "취소되었습니다.", "만료된 쿠폰입니다.", "사용이 정지된 매장입니다."},
     {"등록되었습니다.", "이벤트가 등록되었습니다.", "판매가 처리되었습니다.", "변경되었습니다."}},
    {"limit",
     {"1일 충전 한도를 넘었습니다.", "한도 초과", "충전 한도를 초과하였습니다.", "최대 충전 금액은 100만원입니다.",
      "하루 3회까지만 가능합니다.", "최소 충전 금액은 1000원입니다.", "잔액이 모자랍니다.", "정수 범위를 벗어났습니다."},
     {"1일 충전 완료", "충전되었습니다.", "10000원 충전되었습니다.", "3회 지급 완료"}},
    {"ask the office",
     {"관리자에게 문의하세요.", "고객센터로 문의 바랍니다.", "본사에 연락 바랍니다.", "관리자에게 문의해 주십시오.",
      "담당자 확인이 필요합니다.", "상담원에게 문의하세요"},
     {"관리자 승인 완료", "본사 전송완료", "담당자 지정 완료"}},
    {"a success as a condition",
     {"완료 후 이용 가능합니다", "성공 후 다시 시도해 주세요", "충전 완료 후 사용하세요", "등록 완료 시 지급됩니다",
      "결제 완료되면 적립됩니다", "승인 후 처리됩니다", "처리 전입니다"},
     {"완료", "성공", "충전 완료", "결제 완료되었습니다"}},
    {"trouble inside a word, negation",
     {"오류처리", "예외상황 발생", "에러페이지", "시스템 경고창", "처리 중 오류", "처리불가", "비정상 처리", "미처리",
      "처리완료되지 않았습니다", "정상적인 요청이 아닙니다", "등록 되지 않음"},
     {"정상처리", "예약 처리완료", "페이지 등록됨", "시스템 등록 완료", "등록 되었습니다"}},
    {"a sentence beside a tag",
     {"pointnumbers[33600]pointnumbers 잠시 후 다시 시도해 주세요.", "numt[3001]numt 세션이 만료되었습니다.",
      "result[1]result 이미 발급된 쿠폰입니다.", "point[0]point 1일 충전 한도를 넘었습니다.",
      "numt[3001]numt 관리자에게 문의하세요.", "result[0]result 잠시 후 다시 시도해 주세요.",
      "pointnumbers[33600]pointnumbers 처리되었습니다. 잠시 후 다시 확인해 주세요."},
     {"pointnumbers[33600]pointnumbers 충전되었습니다.", "numt[3001]numt 처리완료", "result[1]result 쿠폰이 발급되었습니다.",
      "point[0]point 정상 처리되었습니다."}},
    {"tags alone",
     {"result[fail]result", "result[0]result", "result[-1]result", "result[N]result", "success[false]success", "error[1]error",
      "error[]error", "errcode[E01]errcode", "failReason[잔액]failReason", "msg[이미 사용된 쿠폰입니다.]msg",
      "message[잠시 후 다시 시도해 주세요]message", "errmsg[]errmsg", "msgText[세션이 만료되었습니다.]msgText",
      "result[1]result msg[한도 초과]msg", "status[]status", "result[OK]result error[1]error"},
     {"result[1]result", "result[OK]result", "success[true]success", "status[success]status", "msg[처리되었습니다]msg",
      "result[1]result msg[정상 처리되었습니다.]msg", "ErrorCount[0]ErrorCount", "주소[서울 구로구 오류동 12]주소",
      "결과[성공]결과"}},
    {"other scripts",
     {"Ошибка базы данных", "数据库错误", "エラーが発生しました", "处理完成", "処理完了", "Σφάλμα", "خطأ", "OK Ошибка",
      "처리완료 完了"},
     {"처리완료", "정상 처리되었습니다", "OK"}},
    {"long Latin words",
     {"DBconnectionfailed 처리", "timeoutexpired 발생", "connectionrefused", "DBconnectionerror 처리완료", "paymentdeclined 완료",
      "transactionaborted 처리완료"},
     {"confirmationcode 발송 완료", "membershipcard 등록 완료"}},
};

// The service's markers of refusal, as the service writes them: refused where no word is named.
inline const std::vector<const char*> kRefusals = {
    "실패",
    "이미가입",
    "문자열틀림",
    "최소포인트부족",
    "쿠폰모잘람",
    "포인트모잘람",
    "limit확인",
    "중복이야",
    "초과초과초과",
    "있음있음있음",
    "limit확인 first[3]first last[5]last",
    "초과초과초과 point[3000]point",
    "실패! 잠시후 다시 시도해주세요.",
    "msg[실패]msg",
};

// The yeses the service gives where no word is named, the sample shop's among them: done.
inline const std::vector<const char*> kYeses = {
    "OK",
    "ok",
    "1",
    "Y",
    "true",
    "success",
    "OK|33600",
    "OK:33600",
    "1|성공",
    "pointnumbers[33600]pointnumbers",
    "성공적으로 처리되었습니다",
    "등록되었습니다",
    "처리완료",
    "등록완료",
    "정상처리",
    "정상 처리되었습니다.",
    "포인트가 충전되었습니다.",
    "구매 처리되었습니다",
    "저장 완료(2건)",
    "포인트 지급 완료",
    "재전송 성공",
};

}  // namespace families
