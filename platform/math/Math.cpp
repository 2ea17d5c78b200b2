#include "platform/math/Mathf.h"
#include "platform/math/Numerics.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
