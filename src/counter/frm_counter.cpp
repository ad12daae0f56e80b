/*
 * A bare widget whose tablet poll always counts as off.
 */
#include "counter/frm_counter.h"

frm적립사용::frm적립사용(QWidget* parent) : QWidget(parent) {}
frm적립사용::~frm적립사용() = default;

bool frm적립사용::IsLoopTimerOn() const { return false; }
