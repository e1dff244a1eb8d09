/*
 * Fetches a text through the asset system's transport and completes the request with it, or with
 * an error when the fetch, the provider or the conversion fails.
 */
#include "platform/addressables/TextDataProvider.h"

#include "platform/addressables/Addressables.h"

namespace platform {

void TextDataProvider::Provide(const std::shared_ptr<ProvideHandle>& request) {
    // The answer may come on a later frame, after the provider is gone.
    std::weak_ptr<ResourceProvider> self = weak_from_this();
    // The request is held strongly, so it lives until its answer; the provider is held weakly and
    // is needed again just for Convert.
    Addressables::Transport().Get(request->InternalId(), {}, [self, request](ContentTransport::Reply r) {
        if (!r.ok) return request->Complete(std::nullopt, false, r.error);
        auto provider = std::dynamic_pointer_cast<TextDataProvider>(self.lock());
        if (!provider) return request->Complete(std::nullopt, false, "the text provider is gone");
        std::optional<std::string> text = provider->Convert(std::string(r.body.begin(), r.body.end()));
        request->Complete(text, text.has_value(), text ? "" : "the text does not convert");
    });
}

}  // namespace platform
