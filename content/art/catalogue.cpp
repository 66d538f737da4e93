/*
 * Joins the lists of ten builder functions into the one catalogue that bake_art filters by kind
 * and rasterises.
 */
#include "content/art/catalogue.h"

#include "content/art/effects.h"
#include "content/art/enemies.h"
#include "content/art/heroes.h"
#include "content/art/scenery.h"
#include "content/art/spellbook.h"
#include "content/art/settings_art.h"
#include "content/art/symbols.h"
#include "content/art/ui.h"
#include "content/art/weapons.h"

namespace content::art {

Catalogue fullCatalogue() {
    Catalogue all;
    // The list order is the catalogue order; a builder left out here leaves its pictures unbaked.
    for (Catalogue (*part)() : {&enemyWalkArt, &enemyDeathArt, &heroArt, &weaponArt, &symbolArt, &effectArt,
                                &sceneryArt, &uiArt, &spellbookArt, &settingsArt}) {
        Catalogue c = part();
        // Moving spares copying each picture's strings and draw function.
        all.insert(all.end(), std::make_move_iterator(c.begin()), std::make_move_iterator(c.end()));
    }
    return all;
}

} // namespace content::art
