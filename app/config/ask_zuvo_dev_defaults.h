#pragma once
// The start-up step that gives the assistant its provider key: the deployment's key
// (ZUVO_MODEL_API_KEY) fills the process-wide key setting when nothing has set it yet. No key is
// built in; a deployment without one leaves the assistant switched off on this device.

namespace zuvo {

struct _AskZuvoDevDefaults
{
    _AskZuvoDevDefaults() = delete;
    static void applyTo();
};

} // namespace zuvo
