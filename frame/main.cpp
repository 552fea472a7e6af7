#include "frame/run_frame.h"
#include "recio/runtime.h"

int main() { return recio::process_main(frame::run_frame); }
