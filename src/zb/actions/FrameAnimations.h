#pragma once

#include "engine/actions/Animate.h"
#include "zb/IntrusivePtr.h"

#include <string>
#include <string_view>
#include <vector>

// The images, sheet frames or files, share the duration evenly. Those that cannot be found are left out.
IntrusivePtr<engine::Animation> createAnimation(const std::vector<std::string>& images, float duration);
IntrusivePtr<engine::Animation> createAnimation(const std::string& prefix, const std::vector<std::string>& names,
                                                const std::string& suffix, float duration);
// From first to last, upwards or downwards, with zeros in front to the width of the longer: 9 to 11 is 09, 10, 11.
IntrusivePtr<engine::Animation> createAnimation(const std::string& prefix, int first, int last,
                                                const std::string& suffix, float duration);

// The sheet frames that the list of an "Animate" text names: "[folder:fx::,frames:a.png,b.png]" or
// "[folder:fx::,indexes:smoke.png,1:12,14]".
std::vector<std::string> parseFrameNames(std::string_view list);
