#pragma once

/// Something inside a document that takes the user's input.
class EventReceiverBase {
public:
    virtual ~EventReceiverBase() = default;

    /// The receiver that the input is to be passed on to, or null.
    virtual EventReceiverBase* getRealReceiver() { return nullptr; }
};
