#pragma once
// CPlant16: the themed decoration of plant kind 16, a cluster of 45 closed tubes (organ-pipe sponges)
// compiled into four lists that colour and place them differently; the scene pass calls the list of
// the background theme. The tubes stand along -z of the model, which the scene's turns make the
// tank's up. Every third tube is a short stub sunk below the sand, which only the theme-2 list lifts
// into view.
#include <array>
#include <vector>

#include "models/scenery/SceneryBase.h"

class CPlant16 {
public:
    static constexpr int kParts = 45;
    static constexpr int kRings = 8;
    static constexpr int kRingVertices = 18;
    static constexpr int kBlock = 146;  // vertex-table entries per part; 1..144 are its rings
    static constexpr int kVerticesPerPart = 302;

    virtual ~CPlant16() = default;

    // Lists A, B, C and D, in this order.
    void BuildLists();
    // As BuildLists, but the four lists only get their names (in the same order); CompileLists
    // fills them, which must happen before the first Draw. The start scene does not show the
    // decoration, so the start-up leaves its lists for after the first frame.
    void NameLists();
    void CompileLists();
    bool ListsPending() const { return m_listsPending; }
    unsigned BuildListA();
    unsigned BuildListB();
    unsigned BuildListC();
    unsigned BuildListD();
    // Themes 0 and 1 call list B, 2 list C, 3 list D, anything else none; the colour is left white.
    void Draw(int theme);
    // What Draw does with the theme's list drawn at once instead of called (for the model sheet).
    void DrawImmediate(int theme);
    // The parts of list 'A', 'B', 'C' or 'D' in immediate mode, as compiled; others draw nothing.
    void DrawListContents(char which);
    static char ListOfTheme(int theme);  // 'B', 'C', 'D' or 0
    // Part 0..44 in immediate mode: seven quad strips round the tube and a zig-zag strip over each end.
    void DrawPart(int index);

    // One emitted vertex of the part shape: ring vertex (0..143 within a part's block, so entry
    // 146 x part + 1 + this), normal entry and texture-coordinate entry.
    struct ShapeIndex {
        int ringVertex, normal, tex;
    };
    static const std::vector<ShapeIndex>& PartShape();              // 302 entries
    static const std::vector<std::array<float, 3>>& VertexTable();  // 45 x 146 positions
    static const std::vector<std::array<float, 3>>& NormalTable();  // 144 normals
    static const std::vector<std::array<float, 2>>& TexTable();     // 144 pairs

    int m_sizeLevel = 200;
    unsigned m_listA = 0, m_listB = 0, m_listC = 0, m_listD = 0;

private:
    bool m_listsPending = false;
};
