#pragma once
// How a deck page's state takes its page description: a change is announced, and the first
// description the state is given starts the page's first read.

namespace zuvo {

enum class OnbSwipeTaken
{
    same,
    replaced,
    first
};

template <typename Swipe> OnbSwipeTaken onbTakeSwipe(Swipe *&slot, Swipe *swipe)
{
    if (slot == swipe)
        return OnbSwipeTaken::same;
    const bool first = !slot && swipe;
    slot = swipe;
    return first ? OnbSwipeTaken::first : OnbSwipeTaken::replaced;
}

} // namespace zuvo
