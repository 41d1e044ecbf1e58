#include "rav_oze/composer/composer_families.h"

namespace zuvo {

const ComposerFamilies &ComposerFamilies::standard()
{
    static const ComposerFamilies families;
    return families;
}

} // namespace zuvo
