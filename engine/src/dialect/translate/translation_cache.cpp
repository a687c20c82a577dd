/*
 * Keeps finished translations in a mutex-guarded least-recently-used store: a list of key and
 * translation pairs, most recent first, plus a hash index from string views of those keys to list
 * nodes. get looks up a key, moves a hit to the front, or translates outside the lock, inserts the
 * result and evicts from the back. The state sits behind a shared_ptr, so copies of a
 * TranslationCache share one store.
 */
#include "translation_cache.h"

#include <list>
#include <mutex>
#include <unordered_map>

#include "translator.h"

namespace kavro::engine::dialect {

struct TranslationCache::State {
    // A capacity of 0 becomes 1, so the entry just added is always kept.
    State(std::size_t limit, Target into) : capacity(limit == 0 ? 1 : limit), target(into) {}

    using Entry = std::pair<std::string, std::shared_ptr<const Translation>>;
    std::size_t capacity;
    Target target;
    std::mutex mutex;
    std::list<Entry> recent;  // most recently used first
    // The keys are views into the strings held in `recent`. Splicing does not move list nodes, so
    // the views stay valid until their entry is popped.
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index;  // keys in `recent`
};

TranslationCache::TranslationCache(std::size_t capacity, Target target)
    : state_(std::make_shared<State>(capacity, target)) {}

std::shared_ptr<const Translation> TranslationCache::get(std::string_view oracleSql,
                                                         const NameLookup& names) {
    // A text typed by its binds is kept apart from the text alone: after a NUL, which no
    // statement that translates holds, the binds' types.
    std::string typedKey;
    // The text, a NUL, then the binds' key. With no bind types, text holding a NUL goes straight
    // to translate, where requireUtf8 throws, so it never shares a key with a typed entry.
    if (!names.bindTypes.empty()) {
        typedKey = std::string(oracleSql) + '\0' + names.bindTypes.key();
    } else if (oracleSql.find('\0') != std::string_view::npos) {
        return std::make_shared<const Translation>(translate(oracleSql, names, state_->target));
    }
    const std::string_view key = typedKey.empty() ? oracleSql : std::string_view(typedKey);
    State& s = *state_;
    {
        std::lock_guard lock(s.mutex);
        if (auto found = s.index.find(key); found != s.index.end()) {
            s.recent.splice(s.recent.begin(), s.recent, found->second);
            return found->second->second;
        }
    }
    // Translating outside the lock keeps other threads free, but two threads may translate the
    // same text at once.
    auto translation =
        std::make_shared<const Translation>(translate(oracleSql, names, state_->target));
    // A translation that throws propagates before this point and is never stored.
    if (translation->kind == StatementKind::SetRole ||
        translation->kind == StatementKind::Account) {
        return translation;
    }
    std::lock_guard lock(s.mutex);
    // If another thread stored this key meanwhile, its result is returned and this one is dropped.
    if (auto found = s.index.find(key); found != s.index.end()) {
        return found->second->second;  // another thread translated it meanwhile
    }
    s.recent.emplace_front(std::string(key), translation);
    // The index key views the string now owned by the list node.
    s.index.emplace(s.recent.front().first, s.recent.begin());
    while (s.recent.size() > s.capacity) {
        s.index.erase(s.recent.back().first);
        s.recent.pop_back();
    }
    return translation;
}

void TranslationCache::clear() {
    std::lock_guard lock(state_->mutex);
    state_->index.clear();
    state_->recent.clear();
}

}  // namespace kavro::engine::dialect
