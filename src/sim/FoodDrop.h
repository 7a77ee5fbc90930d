#pragma once
// CFoodDrop: one drop of the feed tool. Three pellets drift down from the drop point, tumbling and
// circling, until they are eaten or have fallen 41 units; the drop goes inactive when none is left.
#include <array>

struct CFoodPellet {
    float x = 0;  // offset from the drop point
    float y = 0;  // starts at 1, falls to -40
    float z = 0;
    float spin = 0;    // degrees about the pellet's own x axis
    float orbit = 0;   // degrees about the vertical axis through the drop point
    float fall = 0;    // units per pass
    float active = 0;  // 1 while live, 0 once gone
};

class CFoodDrop {
public:
    static constexpr int kPellets = 3;
    static constexpr float kFloor = -40.0f;  // a pellet is removed once it reaches this offset

    CFoodDrop();
    virtual ~CFoodDrop() = default;

    // New random pellets at the drop point's top; the drop gets its pellet list if it has none.
    void InitPellets();
    void Start(float x, float y, float z);
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    // Draws the live pellets (the caller pushes and pops the matrix), records where they are, goes
    // inactive when none is live, then moves them one pass on.
    void Draw();
    void StepPellets();

    void RemovePellet(int p) { m_pellets[p].active = 0.0f; }
    bool IsPelletGone(int p) const;
    void PushPellet(int p, float dx, float dy, float dz);
    void SetPelletWorldPos(int p, float x, float y, float z);
    const std::array<float, 3>& PelletWorldPos(int p) const { return m_worldPos[p]; }
    const CFoodPellet& Pellet(int p) const { return m_pellets[p]; }
    CFoodPellet& Pellet(int p) { return m_pellets[p]; }
    const std::array<float, 3>& DropPoint() const { return m_dropPoint; }

    // All drops can share one pellet list (the view makes it once); a drop without one compiles its
    // own at its first InitPellets and keeps it.
    void SetPelletList(unsigned list) { m_list = list; }
    unsigned PelletList() const { return m_list; }
    // Compiles a new list: the flake at half size.
    static unsigned CompilePelletList();
    // The untextured flake, a curved patch of a sphere of radius about 1.
    static void DrawPelletMesh();

protected:
    virtual void BuildPelletList();
    // The live pellets at their places around the drop point, through the drawing sink.
    virtual void RenderPellets(const std::array<bool, kPellets>& live);

private:
    std::array<CFoodPellet, kPellets> m_pellets{};
    unsigned m_list = 0;
    std::array<std::array<float, 3>, kPellets> m_worldPos{};
    std::array<float, 3> m_dropPoint{0.0f, 0.0f, -70.0f};
    bool m_active = false;
};
