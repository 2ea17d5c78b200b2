#pragma once
// The scene loader lives with its screens under ui/loading/.
#include "ui/loading/Loading.h"
