// A named style read from one `window` element of the skin. The skin
// administrator keeps the masters; every skin object works on its own copy.
#pragma once

#include <functional>
#include <memory>
#include <string>

class TiXmlElement;

class omStyle {
 public:
  // Finds an already registered style by name, to inherit from.
  using StyleLookup = std::function<const omStyle*(const std::string& name)>;

  virtual ~omStyle() = default;

  // Reads a `window` element; null when the element is rejected.
  static std::unique_ptr<omStyle> CreateFromXml(const TiXmlElement* element,
                                                const StyleLookup& lookup);
  // A deep copy that the caller owns.
  std::unique_ptr<omStyle> Clone() const;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};
