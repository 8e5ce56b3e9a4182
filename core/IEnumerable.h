#pragma once

namespace System::Collections
{
// Empty companion of IEnumerable, by the engine's interface convention.
template <class It>
struct actual_IEnumerable
{
};

// The walk every collection offers: positions into its live storage (never into a copy), from the
// first element to just past the last. What stays valid while the collection changes is each
// collection's own rule.
template <class It>
class IEnumerable : public actual_IEnumerable<It>
{
public:
    virtual It begin() = 0;
    virtual It end() = 0;
    virtual ~IEnumerable() = default;
};
} // namespace System::Collections
