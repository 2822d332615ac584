// The CPU control driver.
#include "ai/ai.h"

void Cpu_Control(int /*player*/, int /*character*/) {}
