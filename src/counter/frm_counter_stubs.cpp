// Empty command bodies until the day journal's commands file defines them (delete this file then).
#include "counter/frm_counter.h"

void frm적립사용::Cmd회원대화상자(int) {}
void frm적립사용::Cmd회원탈퇴() {}
void frm적립사용::Cmd인증번호전송() {}
void frm적립사용::Cmd계산완료() {}
void frm적립사용::Cmd날짜검색() {}
void frm적립사용::Cmd사용취소() {}
void frm적립사용::회원등록_연결(const QString&) {}
void frm적립사용::Load_MDB_적립_사용() {}
void frm적립사용::Loop_Timer_Timer() {}
