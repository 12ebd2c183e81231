#pragma once

namespace engine {

// A program's life, as a phone sees it: launched once, sent to the background and brought back any number of times,
// and then shut down. The game derives from it and fills in the handlers. A launcher calls launch(), run() and
// shutDown(); a test may step the director itself in place of run().
class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application() = default;

    // When it answers true the first scene is running. Lets a WindowError through.
    bool launch();

    // Steps and draws sixty frames a second until the window is closed or the director is told to quit. No frames
    // pass in the background, which on a desktop is while the window is minimised.
    void run();

    // Each does nothing when the application is there already.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

    // Goes to the background first, as on a phone. Then ends the scenes, the sounds and the requests under way, and
    // closes the window. Does nothing unless the application is launched.
    void shutDown();
    bool isLaunched() const { return _launched; }

protected:
    // Opens the window, chooses the design size and hands the director its first scene.
    virtual bool onLaunch() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
    // The scenes are gone: the last chance to save.
    virtual void onShutDown() {}

private:
    bool _launched = false;
    bool _inBackground = false;
};

} // namespace engine
