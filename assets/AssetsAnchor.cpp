// The asset library's own object: the pictures and sounds themselves come in as compiled Qt
// resources, which register themselves when the program starts.
namespace quelvane_assets {

int Anchor() {
    return 0;
}

}  // namespace quelvane_assets
