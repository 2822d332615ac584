// The life and power gauges.
#include "fight/round_flow.h"

void Update_Gauges() {}
void Draw_Life_Gauges() {}
