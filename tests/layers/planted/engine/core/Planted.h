#pragma once
// A core header reaching up into the UI: the include-order check must refuse it.
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
