#pragma once

#include "zb/nodes/LayerExt.h"

// Asks for the player's consent, and does not close without it. Once that is given it closes as soon as it opens, so
// a screen can include "ini/gdpr/layer.xml" for good. Either way it then tells the tutorials, which would otherwise
// open beneath the window: "consent_accepted" as the player gives it, "consent_given" when it stood already.
class LayerGDPR final : public LayerExt {
public:
    ENGINE_CREATE(LayerGDPR)

    void onEnter() override;
    void disappearance() override;
    // Adds "check" and "ok".
    MenuCallback get_callback_by_description(const std::string& description) override;

    // Whether consent has been given; the state of the check box is another matter.
    static bool isChecked();

private:
    void toggleCheckBox();
    void accept();
};
