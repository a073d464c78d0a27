/*
 * Builds one table that maps the type names used in templates to component kinds, starting from
 * the toolkit's built-in ones. The table is made on first use and shared by direct callers and by
 * the package templates.
 */
#include "ui/ShellComponentTypes.h"

#include "hub/LangAOT.h"
#include "platform/ui/PackageTemplateKinds.h"
#include "ui/board/RichTextLink.h"
#include "ui/screen/BgAdapter.h"
#include "ui/screen/BgSplash.h"
#include "ui/screen/ViewportAdjuster.h"
#include "ui/widget/ButtonCustom.h"
#include "ui/widget/ButtonCustomProperties.h"
#include "ui/widget/ScrollAdapterCustom.h"

namespace bingo {

namespace {

engine::ui::ComponentTypes Make() {
    engine::ui::ComponentTypes types = engine::ui::ComponentTypes::Builtin();
    types.Register("RichTextLink", RichTextLink::TemplateKind());
    // The kind comes from the properties class, not from ButtonCustom itself.
    types.Register("ButtonCustom", ButtonCustomProperties::TemplateKind());
    types.Register("ScrollAdapterCustom", engine::ui::ComponentTypes::Plain<ScrollAdapterCustom>());
    types.Register("ViewportAdjuster", engine::ui::ComponentTypes::Plain<ViewportAdjuster>());
    types.Register("BgAdapter", engine::ui::ComponentTypes::Plain<BgAdapter>());
    types.Register("BgSplash", BgSplash::TemplateKind());
    types.Register("LangAOT", LangAOT::TemplateKind());
    return types;
}

}  // namespace

const engine::ui::ComponentTypes& ShellComponentTypes::Get() {
    // Built once, on the first call, so it does not depend on the initialization order of other
    // static objects.
    static const engine::ui::ComponentTypes types = Make();
    return types;
}

void ShellComponentTypes::UseForPackageTemplates() { engine::ui::PackageTemplateKinds::Install(Get()); }

}  // namespace bingo
