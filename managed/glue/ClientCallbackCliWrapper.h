#pragma once

#include "managed/glue/CallbackCliWrapper.h"
#include "managed/glue/ClientBridgeApi.h"

#include "whiteboard/documents/IColdDocumentDataStorage.h"
#include "whiteboard/documents/IHotDocumentDataStorage.h"
#include "whiteboard/documents/WBHotDocumentState.h"
#include "whiteboard/pages/IPageEditor.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace libqorvwbWrapper::glue {

// The functions that the managed side registered for the client.
qorvwbcli_client_bridge_functions clientBridge() noexcept;

// A native function object over a managed callback object of the client's
// signatures: one call operator per signature that the core calls it with.
// Copies share the one handle.
class ClientCallbackCliWrapper {
public:
    explicit ClientCallbackCliWrapper(boost::shared_ptr<ManagedHandle> held) : held(std::move(held)) {}

    void operator()() const;
    void operator()(bool value) const;
    void operator()(const WBHotDocumentState_tag& state) const;
    void operator()(const std::string& text) const;
    void operator()(const std::string& first, const std::string& second) const;
    void operator()(const std::string& documentID, const std::string& title, bool success,
                    const std::string& reason) const;
    void operator()(const boost::shared_ptr<ostra::core::whiteboard::IHotDocumentDataStorage>& storage) const;
    void operator()(const boost::shared_ptr<ostra::core::whiteboard::IHotDocumentDataStorage>& storage,
                    const std::string& reason, const std::string& title) const;
    void operator()(const boost::shared_ptr<ostra::core::whiteboard::IColdDocumentDataStorage>& storage,
                    bool success) const;
    void operator()(const boost::shared_ptr<ostra::core::whiteboard::IPageEditor>& pageEditor, bool success) const;

    qorvwbcli_handle handle() const noexcept { return held->handle; }

private:
    boost::shared_ptr<ManagedHandle> held;
};

// Takes ownership of the handle at once, so that a refused call still frees it.
inline ClientCallbackCliWrapper MakeClientCallbackCliWrapper(qorvwbcli_handle handle)
{
    return ClientCallbackCliWrapper(boost::shared_ptr<ManagedHandle>(new ManagedHandle(handle)));
}

}  // namespace libqorvwbWrapper::glue
