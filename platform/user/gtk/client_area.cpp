/*
 * Defines a GtkFixed subclass whose requested size is a stored width and height rather than
 * anything its children need. It places each visible child at its fixed x and y with the child's
 * own size request. ClientAreaSetSize changes the stored size and queues a resize; GTK then asks
 * PreferredWidth and PreferredHeight and calls Allocate to lay out the children.
 */
#include "user/gtk/client_area.h"

#include <algorithm>

namespace {

struct MfpClientArea {
    GtkFixed parent;
    int width;
    int height;
};

struct MfpClientAreaClass {
    GtkFixedClass parentClass;
};

G_DEFINE_TYPE(MfpClientArea, mfp_client_area, GTK_TYPE_FIXED)

MfpClientArea *AsArea(GtkWidget *widget) { return reinterpret_cast<MfpClientArea *>(widget); }

// Minimum and natural are both the stored width, so the area asks for exactly the size set through
// ClientAreaSetSize.
void PreferredWidth(GtkWidget *widget, gint *minimum, gint *natural) { *minimum = *natural = AsArea(widget)->width; }

void PreferredHeight(GtkWidget *widget, gint *minimum, gint *natural) { *minimum = *natural = AsArea(widget)->height; }

// Each child at its place with the size it was given; a child without a height of its own (a
// combo box's closed field) gets the height it needs.
void Allocate(GtkWidget *widget, GtkAllocation *allocation)
{
    gtk_widget_set_allocation(widget, allocation);
    // An area with a GdkWindow of its own that is already realized moves that window to match the
    // new allocation.
    if (gtk_widget_get_has_window(widget) && gtk_widget_get_realized(widget))
        gdk_window_move_resize(gtk_widget_get_window(widget), allocation->x, allocation->y, allocation->width,
                               allocation->height);
    GList *children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList *item = children; item != nullptr; item = item->next) {
        auto *child = static_cast<GtkWidget *>(item->data);
        if (!gtk_widget_get_visible(child)) continue;
        gint x = 0, y = 0, width = -1, height = -1;
        gtk_container_child_get(GTK_CONTAINER(widget), child, "x", &x, "y", &y, nullptr);
        gtk_widget_get_size_request(child, &width, &height);
        GtkRequisition minimum;
        gtk_widget_get_preferred_size(child, &minimum, nullptr);
        // A side with no size request (-1) falls back to the child's minimum preferred size, and a
        // zero size is raised to 1 below.
        if (width < 0) width = minimum.width;
        if (height < 0) height = minimum.height;
        GtkAllocation place{x, y, std::max(width, 1), std::max(height, 1)};
        // Child positions are relative to the area, so without its own GdkWindow they are offset
        // by the area's origin in the parent window.
        if (!gtk_widget_get_has_window(widget)) {
            place.x += allocation->x;
            place.y += allocation->y;
        }
        gtk_widget_size_allocate(child, &place);
    }
    g_list_free(children);
}

void mfp_client_area_class_init(MfpClientAreaClass *areaClass)
{
    GtkWidgetClass *widgetClass = GTK_WIDGET_CLASS(areaClass);
    widgetClass->get_preferred_width = PreferredWidth;
    widgetClass->get_preferred_height = PreferredHeight;
    widgetClass->size_allocate = Allocate;
}

void mfp_client_area_init(MfpClientArea *area)
{
    area->width = 1;
    area->height = 1;
}

}  // namespace

namespace mfpwin::user {

GtkWidget *ClientAreaNew() { return GTK_WIDGET(g_object_new(mfp_client_area_get_type(), nullptr)); }

void ClientAreaSetSize(GtkWidget *area, int width, int height)
{
    MfpClientArea *self = AsArea(area);
    // An unchanged size queues no resize; a size below 1 is stored as 1.
    if (self->width == width && self->height == height) return;
    self->width = std::max(width, 1);
    self->height = std::max(height, 1);
    gtk_widget_queue_resize(area);
}

}  // namespace mfpwin::user
