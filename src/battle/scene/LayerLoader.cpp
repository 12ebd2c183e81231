/*
 * Loads queued textures one after another, then the skeleton atlases, while a bar shows the
 * progress, and calls back once when all is done and a minimum time has passed. init() and the add
 * methods only fill the queues; loadCurrentTexture() sets the chain going, and each arrival asks
 * for the next image. update() runs beside it, moving the clock and the bar, and catches the end
 * when the queues empty before the time is up.
 */
#include "battle/scene/LayerLoader.h"

#include "engine/base/WeakPtr.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "online/OnlineConnector.h"
#include "zb/text/Conversions.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/SpineCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::string_view kSheetExtension = ".plist";
constexpr float kReportInterval = 0.5f;
// The bar follows the queue for this share, and the clock for the rest.
constexpr float kQueueShare = 0.75f;
// The queue's share is its length to this power, so that no total need be known.
constexpr float kQueueExponent = -0.0625f;

} // namespace

bool LayerLoader::init(const std::vector<std::string>& files, std::function<void()> onFinished, bool reports) {
    if (!Layer::init()) {
        return false;
    }
    addPictures(files);
    _onFinished = std::move(onFinished);
    _reports = reports;

    const engine::Size screen = engine::director().getDesignSize();
    setPosition(screen.width / 2, screen.height / 3);
    // Must come before updates are scheduled, since update() uses the bar without a check.
    createBar();
    load("ini/loadprogress.xml");
    scheduleUpdate();
    return true;
}

void LayerLoader::createBar() {
    const auto bar = engine::make<engine::ProgressTimer>();
    bar->setSprite(ImageManager::sprite("other::title/progbar2.png"));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // Anchored at the left and changing only in width, the bar fills from left to right.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    _bar = bar;

    const auto holder = engine::Node::create();
    holder->setPosition(strToPoint("frame:0x-0.1"));
    holder->addChild(ImageManager::sprite("other::title/progbar1.png"), 0, "bg");
    holder->addChild(bar, 1, "timer");
    addChild(holder, 0, "barnode");
}

void LayerLoader::addPlists(const Sheets& sheets) {
    for (const Sheet& sheet : sheets) {
        _sheets.push_back(sheet);
        // A sheet's image is expected beside it under the same stem: "a/b.plist" queues "a/b.png".
        // A path with another ending is listed but queues no image.
        if (sheet.path.ends_with(kSheetExtension)) {
            const std::string stem = sheet.path.substr(0, sheet.path.size() - kSheetExtension.size());
            _textureQueue.push_back({sheet.name.empty() ? sheet.path : sheet.name, stem + ".png"});
        }
    }
}

void LayerLoader::addPictures(const std::vector<std::string>& pictures) {
    for (const std::string& picture : pictures) {
        _textureQueue.push_back({picture, picture, true});
    }
}

void LayerLoader::addSkeletons(const std::vector<std::string>& atlases) {
    _skeletonQueue.insert(_skeletonQueue.end(), atlases.begin(), atlases.end());
}

// The entry stays at the back of its queue until its image arrives, and onTextureArrived() takes
// whatever is at the back. So nothing may be queued, nor this called again from outside, while an
// image is on its way.
void LayerLoader::loadCurrentTexture() {
    if (!_textureQueue.empty()) {
        engine::textures().loadAsync(_textureQueue.back().imagePath,
                                     [weakSelf = engine::WeakPtr<LayerLoader>(this)](engine::Texture* texture) {
                                         if (const auto self = weakSelf.lock()) {
                                             self->onTextureArrived(texture);
                                         }
                                     });
        return;
    }
    // Reached only when no texture is left. The atlases are fetched in one go, so the finish check
    // that follows an arrival finds both queues empty.
    for (; !_skeletonQueue.empty(); _skeletonQueue.pop_back()) {
        SpineCache::shared().getAtlas(_skeletonQueue.back());
    }
}

void LayerLoader::onTextureArrived(engine::Texture* texture) {
    const QueuedTexture arrived = std::move(_textureQueue.back());
    _textureQueue.pop_back();
    // A null texture is dropped and the chain goes on, so one failed image does not hold up the
    // rest.
    if (texture && arrived.isLoose) {
        _pictures.emplace_back(texture);
    } else if (texture) {
        checkLoadedPlist(arrived.name);
    }
    loadCurrentTexture();
    checkFinishLoading();
}

void LayerLoader::checkLoadedPlist(const std::string& name) const {
    for (const Sheet& sheet : _sheets) {
        if (sheet.name == name) {
            ImageManager::shared().load_plist(sheet.path, name);
        }
    }
}

void LayerLoader::checkFinishLoading() {
    if (_textureQueue.empty() && _skeletonQueue.empty() && _elapsed >= _minimumDuration) {
        on_load_textures();
    }
}

void LayerLoader::on_load_textures() {
    on_finished_loading();
}

void LayerLoader::on_finished_loading() {
    // update() keeps checking after the end, so the flag lets the callback run only once.
    if (!std::exchange(_isFinished, true) && _onFinished) {
        // The callback may take this layer off the scene.
        const IntrusivePtr<LayerLoader> keepAlive(this);
        std::exchange(_onFinished, nullptr)();
    }
}

float LayerLoader::getLoadingPercent() const {
    const auto queued = static_cast<float>(_textureQueue.size() + _skeletonQueue.size());
    // The share rises as the queue shrinks: 256 entries give about 0.71, 16 give 0.84, and one
    // already gives 1. With 16 queued and the clock at half, the result is 100 * (0.25 * 0.5 +
    // 0.75 * 0.84), about 75.
    const float byQueue = queued > 0 ? std::pow(queued, kQueueExponent) : 1;
    const float byClock = _minimumDuration > 0 ? std::min(_elapsed / _minimumDuration, 1.f) : 1;
    return 100 * std::lerp(byClock, byQueue, kQueueShare);
}

void LayerLoader::update(float dt) {
    _elapsed += dt;
    checkFinishLoading();
    _bar->setPercentage(getLoadingPercent());
    if (_reports) {
        reportProgress(dt);
    }
}

void LayerLoader::reportProgress(float dt) {
    _secondsSinceReport += dt;
    if (_secondsSinceReport > kReportInterval) {
        // Subtracting keeps the remainder, so the reports do not drift: after 0.52 seconds, 0.02
        // count towards the next.
        _secondsSinceReport -= kReportInterval;
        OnlineConnector::shared().loadingReport(std::min(static_cast<int>(getLoadingPercent()), 100));
    }
}
