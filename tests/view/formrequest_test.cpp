/*
 * Checks the two strings that `composeFormReq` makes from a form with two added fields.
 */
#include "documentfixture.h"
#include "layout/forms/form.h"

namespace {

using FormRequest = DocumentFixture;

TEST_F(FormRequest, HoldsTheReceiverAndTheEncodedFields) {
    const auto form = makeRef<Form>("Dest=there", Form::Method::Get, Form::Encoding{}, nullptr);
    form->addAdditionalField("a b", "1&2");
    form->addAdditionalField("c", "");

    const auto document = newDocument();
    // The old contents show that both strings are replaced, not added to.
    RString request = "old";
    RString query = "old";
    static_cast<DBMessageConstructor&>(*document).composeFormReq(form.get(), request, query);
    EXPECT_EQ(request, "Dest=there\nMethod=WWW_GET");
    // The & inside a value becomes %26, which keeps it apart from the & between fields. An empty
    // value keeps its name and equals sign.
    EXPECT_EQ(query, "a+b=1%262&c=");
}

}  // namespace
