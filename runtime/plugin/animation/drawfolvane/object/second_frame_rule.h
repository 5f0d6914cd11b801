#pragma once
// When a cached layer of the frame is built: on the second frame in a row
// with the same key, so that what changes every frame costs no more than
// painting it, and used while the key stays the same.
#include <utility>

namespace XYPictureDomain {

enum class CacheStep {
    Paint, // a key not met on the frame before: paint directly, hold nothing
    Build, // the second frame in a row with this key: build
    Use, // built for this key already
};

template <class Key>
class SecondFrameRule {
public:
    CacheStep next(Key key)
    {
        if (m_built && key == m_key)
            return CacheStep::Use;
        const bool second = m_seen && key == m_key;
        m_key = std::move(key);
        m_seen = !second;
        m_built = second;
        return second ? CacheStep::Build : CacheStep::Paint;
    }

    const Key &key() const { return m_key; }

private:
    Key m_key;
    bool m_seen = false; // m_key was met once, not built yet
    bool m_built = false; // the cache was built for m_key
};

} // namespace XYPictureDomain
