#pragma once

#include "engine/base/IntrusivePtr.h"

using engine::IntrusivePtr;
