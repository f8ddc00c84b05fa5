// InstanceVariable_Install: fills the instance variables' table with the
// layers above the objects. Called once by the start-up (Runner_Init).
#pragma once

void InstanceVariable_Install();
