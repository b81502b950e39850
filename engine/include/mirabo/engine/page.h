// A page's state: the widget that a route shows. The navigator tells it when it is
// inserted and when it is taken away for good.
#pragma once

#include <QWidget>

namespace mirabo::engine {

class Navigator;

class Page : public QWidget {
  Q_OBJECT
 public:
  explicit Page(QWidget* parent = nullptr);
  ~Page() override;

  // True from insertion into a navigator until removal. Work that resumes after a wait
  // checks this before it touches the page, the navigator or a dialog.
  bool mounted() const { return mounted_; }
  // The navigator that holds the page; null when it is not mounted.
  Navigator* navigator() const { return mounted_ ? navigator_ : nullptr; }

 protected:
  // Runs once, right after the page has been inserted.
  virtual void setUp() {}
  // Runs once, when the page is removed and before it is destroyed.
  virtual void dispose() {}

 private:
  friend class Navigator;
  void mount(Navigator* navigator);
  void unmount();

  Navigator* navigator_ = nullptr;
  bool mounted_ = false;
  bool disposed_ = false;
};

}  // namespace mirabo::engine
