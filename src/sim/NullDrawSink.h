#pragma once
#include "sim/DrawSink.h"

// Takes everything and keeps nothing: for runs of the drawing code that only look at the animation
// state or time the logic. GenList hands out the given id.
class NullDrawSink final : public DrawSink {
public:
    explicit NullDrawSink(unsigned list = 0) : m_list(list) {}
    void Begin(unsigned) override {}
    void End() override {}
    void Vertex(const float*, const float*, const float*) override {}
    void PlainVertex(float, float, float) override {}
    void TexturedVertex(float, float, float, float, float) override {}
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Rotate(float, float, float, float) override {}
    void Translate(float, float, float) override {}
    void Scale(float, float, float) override {}
    void Color(float, float, float) override {}
    void ColorBytes(std::uint8_t, std::uint8_t, std::uint8_t) override {}
    unsigned GenList() override { return m_list; }
    void NewList(unsigned) override {}
    void EndList() override {}
    void CallList(unsigned) override {}
    void BindTexture(unsigned, unsigned) override {}
    void Enable(unsigned) override {}
    void Disable(unsigned) override {}
    void WireCone(double, double) override {}
    void WireSphere(double) override {}

private:
    unsigned m_list;
};
