#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/forms/formelementbase.h"
#include "view/refcounted.h"

/// How a form reaches whoever shows its document.
class FormCallbacks {
public:
    virtual void onSubmit(Form& form) = 0;
    virtual void onElementError(FormElementBase& element) = 0;

protected:
    ~FormCallbacks() = default;
};

/// A hidden field, or one pair of the data that a form submits.
struct FormElementValue {
    std::string name;
    std::string value;
    int number = 0;  ///< Of the element or field, in the order of joining the form.

    bool operator==(const FormElementValue&) const = default;
};

/// The controls and hidden fields whose values go to one receiver. Its elements keep it alive.
class Form : public RefCounted {
public:
    /// Any number but `Post` sends the data as a query.
    enum class Method { Post, Get };

    /// Only kept for whoever sends the data.
    enum class Encoding {};

    /// The callbacks are not owned, and may be null.
    Form(std::string_view receiver, Method method, Encoding encoding, FormCallbacks* callbacks)
        : receiver_(receiver), method_(method), encoding_(encoding), callbacks_(callbacks) {}
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& getRcvrStr() const { return receiver_; }
    Method getMethod() const { return method_; }
    Encoding getEncoding() const { return encoding_; }

    /// The first element of that name and, if one is given, of that type; or null.
    FormElementBase* findElement(std::string_view name, std::optional<ControlType> type = {}) const;

    /// Ignores a field without a name.
    void addAdditionalField(std::string_view name, std::string_view value);

    /// Removes all hidden fields of that name.
    void removeAdditionalField(std::string_view name);

    /// Appends the values of all elements but the buttons, and the hidden fields, in the order in
    /// which they joined. False when an element could not give its value.
    bool getFormContents(std::vector<FormElementValue>& contents) const;

    void reset();
    void submit();
    virtual void elementError(FormElementBase& element);

private:
    // Elements come and go through `setForm`, so that none is listed beyond its life.
    friend class FormElementBase;
    void appendElement(FormElementBase& element);
    void removeElement(const FormElementBase& element);

    std::string receiver_;
    Method method_;
    Encoding encoding_;
    FormCallbacks* callbacks_;
    int elementCount_ = 0;
    std::vector<FormElementBase*> elements_;
    std::vector<FormElementValue> additionalFields_;
};
