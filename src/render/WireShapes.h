#pragma once
// The two cached wire shapes (the trapped predator's sphere and the net's cone), each parameter set
// compiled once into a display list kept in the cache it is drawn with.
#include <array>
#include <vector>

// Shape kinds of the display-list cache.
inline constexpr int kShapeSphere = 0;
inline constexpr int kShapeCone = 9;

// The display lists of one context's wire shapes, one entry per parameter set. Names only: the
// lists are made and deleted by the code that holds the cache, with its context current.
class CWireShapeCache {
public:
    // The list name for a parameter set of a kind, or 0.
    unsigned Find(int kind, const double* params, int count) const;
    // Adds an entry for the list `list` and returns it.
    unsigned Add(int kind, const double* params, int count, unsigned list);
    // Number of cached entries of a kind.
    int Count(int kind) const;
    // Every cached list's name.
    std::vector<unsigned> Lists() const;
    // Forgets every entry (their lists were deleted).
    void Clear();

private:
    struct Entry {
        unsigned list = 0;
        std::vector<double> params;
    };
    // Per kind, newest entries first, as a lookup walks them.
    std::array<std::vector<Entry>, 10> m_entries;
};

// Draw at the origin of the current modelview matrix. The first call per parameter set compiles and
// draws a display list into `cache` (the renderer's, in render/SceneGlObjects.h), later calls replay
// it; without a cache the shape is drawn as it comes. Need a current GL context, the one `cache`'s
// lists were made in.
void DrawWireSphere(CWireShapeCache* cache, double radius);
void DrawWireCone(CWireShapeCache* cache, double base, double height);
