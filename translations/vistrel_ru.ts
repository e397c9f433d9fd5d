<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BrowserCommands</name>
    <message>
        <source>Skipped, cannot be read: %1</source>
        <translation>Пропущены, не читаются: %1</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be read: %2</source>
        <translation>Папку «%1» не удаётся прочитать: %2</translation>
    </message>
    <message>
        <source>Reading thumbnails</source>
        <translation>Чтение эскизов</translation>
    </message>
    <message>
        <source>Pasting files</source>
        <translation>Вставка файлов</translation>
    </message>
    <message>
        <source>Deleting files</source>
        <translation>Удаление файлов</translation>
    </message>
    <message>
        <source>Pasting folder</source>
        <translation>Вставка папки</translation>
    </message>
    <message>
        <source>Deleting folder</source>
        <translation>Удаление папки</translation>
    </message>
</context>
<context>
    <name>EffectCommands</name>
    <message>
        <source>Invert</source>
        <translation>Инвертировать</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Оттенки серого</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Рельеф</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Увядание</translation>
    </message>
    <message>
        <source>Spot Light</source>
        <translation>Прожектор</translation>
    </message>
</context>
<context>
    <name>GifCommands</name>
    <message>
        <source>Collecting GIF frames</source>
        <translation>Сбор кадров GIF</translation>
    </message>
</context>
<context>
    <name>ImageCommands</name>
    <message>
        <source>Graphic Files (*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl;*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f)|*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl;*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f|JPG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|TIFF (*.tiff)|*.tiff|PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*|WebP, AVIF, HEIF, JPEG XL (*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl)|*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl|Camera RAW (*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f)|*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f</source>
        <translation>Графические файлы (*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl;*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f)|*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl;*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f|JPG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|TIFF (*.tiff)|*.tiff|PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp|Все файлы (*.*)|*.*|WebP, AVIF, HEIF, JPEG XL (*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl)|*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl|RAW камер (*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f)|*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Открытие %1</translation>
    </message>
</context>
<context>
    <name>ImageMouse</name>
    <message>
        <source>Move Shapes</source>
        <translation>Переместить фигуры</translation>
    </message>
    <message>
        <source>Add Pencil</source>
        <translation>Добавить карандаш</translation>
    </message>
    <message>
        <source>Rotate Shape</source>
        <translation>Повернуть фигуру</translation>
    </message>
    <message>
        <source>Reshape Shape</source>
        <translation>Изменить форму фигуры</translation>
    </message>
    <message>
        <source>Add Point</source>
        <translation>Добавить точку</translation>
    </message>
</context>
<context>
    <name>JobProgressPanel</name>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
</context>
<context>
    <name>MessageTable</name>
    <message>
        <source>Left click on the image to create the </source>
        <translation>Щёлкните левой кнопкой мыши на изображении для создания </translation>
    </message>
    <message>
        <source> point of the Bezier curve</source>
        <translation> точки кривой Безье</translation>
    </message>
    <message>
        <source> control</source>
        <translation> управляющей</translation>
    </message>
    <message>
        <source>first</source>
        <translation>первой</translation>
    </message>
    <message>
        <source>end</source>
        <translation>конечной</translation>
    </message>
    <message>
        <source>, or right-click on the image to finish creating Bezier curves.</source>
        <translation> или щёлкните правой кнопкой мыши на изображении, чтобы закончить создание кривых Безье.</translation>
    </message>
    <message>
        <source>second</source>
        <translation>второй</translation>
    </message>
    <message>
        <source>start</source>
        <translation>начальной</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Размытие</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Color Noise</source>
        <translation>Цветной шум</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Контраст</translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation>Темнота</translation>
    </message>
    <message>
        <source>Unable to delete file!</source>
        <translation>Невозможно удалить файл!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Try to run the program as administrator.</source>
        <translation><byte value="xd"/>Попытайтесь запустить программу от имени администратора!</translation>
    </message>
    <message>
        <source>Unable to delete folder!</source>
        <translation>Невозможно удалить папку!</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Сепия</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>There is no such folder path!</source>
        <translation>Нет такого пути папки!</translation>
    </message>
    <message>
        <source>Set Folder Path</source>
        <translation>Задание пути папки</translation>
    </message>
    <message>
        <source>Folder Path:</source>
        <translation>Путь папки:</translation>
    </message>
    <message>
        <source>Solorize</source>
        <translation>Солоризация</translation>
    </message>
    <message>
        <source>Split Blur</source>
        <translation>Разделенное размытие</translation>
    </message>
    <message>
        <source>Split Light</source>
        <translation>Разделенный свет</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>b</source>
        <translation>б</translation>
    </message>
    <message>
        <source>Kb</source>
        <translation>Кб</translation>
    </message>
    <message>
        <source>Mb</source>
        <translation>Мб</translation>
    </message>
    <message>
        <source>Gb</source>
        <translation>Гб</translation>
    </message>
    <message>
        <source>Invalid file format!</source>
        <translation>Неверный формат файла!</translation>
    </message>
    <message>
        <source>Unable to save image!</source>
        <translation>Невозможно сохранить изображение!</translation>
    </message>
    <message>
        <source>Unable to save settings!</source>
        <translation>Невозможно сохранить настройки!</translation>
    </message>
    <message>
        <source>Unable to save shapes!</source>
        <translation>Невозможно сохранить фигуры!</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Save image to file?</source>
        <translation>Сохранить изображение?</translation>
    </message>
    <message>
        <source>Save shapes to file?</source>
        <translation>Сохранить фигуры?</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Обрезать</translation>
    </message>
    <message>
        <source>There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image that remains after crop. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. If you want to make the crop region an ellipse, then select &quot;Ellipse&quot; from the &quot;Style&quot; drop-down list in the &quot;Crop&quot; window, click the &quot;Select&quot; button and select a color around the crop region. Click the &quot;Crop&quot; button in the &quot;Crop&quot; window.</source>
        <translation>В верхнем левом углу изображения находится прямоугольник. Прямоугольник будет содержать область изображения, которая останется после обрезания. Нужно переместить этот прямоугольник мышью в требуемую позицию. Также нужно переместить квадратики в верхнем левом и нижнем правом углах этого прямоугольника для изменения размера прямоугольника. Если область обрезания должна быть в виде эллипса, то нужно выбрать &quot;Эллипс&quot; из раскрывающегося списка &quot;Стиль&quot; в окне &quot;Обрезать&quot;, нажать кнопку &quot;Выбрать&quot; и выбрать цвет вокруг вырезанной области. Потом нужно нажать кнопку &quot;Обрезать&quot; в окне &quot;Обрезать&quot;.</translation>
    </message>
    <message>
        <source>Fish Eye</source>
        <translation>Рыбий глаз</translation>
    </message>
    <message>
        <source>Unable to load image!</source>
        <translation>Невозможно загрузить изображение!</translation>
    </message>
    <message>
        <source>Click on the image where you want to fill it with color.</source>
        <translation>Щёлкните кнопкой мыши на области изображения, которая должна быть заполнена цветом.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Свет</translation>
    </message>
    <message>
        <source>Mono Noise</source>
        <translation>Монохромный шум</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>Мозаика</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Новая папка</translation>
    </message>
    <message>
        <source>Folder Name</source>
        <translation>Имя папки</translation>
    </message>
    <message>
        <source>Folder name must not be empty!</source>
        <translation>Поле &quot;Имя папки&quot; не должно быть пустым!</translation>
    </message>
    <message>
        <source>Select a parent folder!</source>
        <translation>Выберите родительскую папку!</translation>
    </message>
    <message>
        <source>Unable to create folder!</source>
        <translation>Невозможно создать папку!</translation>
    </message>
    <message>
        <source>Unable to load settings!</source>
        <translation>Невозможно загрузить настройки!</translation>
    </message>
    <message>
        <source>Unable to load shapes!</source>
        <translation>Невозможно загрузить фигуры!</translation>
    </message>
    <message>
        <source>Unable to paste file!</source>
        <translation>Невозможно вставить файл!</translation>
    </message>
    <message>
        <source>File &quot;</source>
        <translation>Файл &quot;</translation>
    </message>
    <message>
        <source>&quot; already exists! Overwrite it?</source>
        <translation>&quot; уже существует! Перезаписать его?</translation>
    </message>
    <message>
        <source>Drag the mouse from one point to another on the image.</source>
        <translation>Перетащите мышь из одной точки изображения в другую.</translation>
    </message>
    <message>
        <source>Left click several times on the image to create polygon vertices. After that, right click. To display a polygon, you must create at least 3 vertices.</source>
        <translation>Для создания вершин многоугольника щёлкните левой кнопкой мыши на изображении несколько раз. После этого щёлкните правой кнопкой мыши. Для отображения многоугольника нужно создать, как минимум, 3 вершины.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Постеризация</translation>
    </message>
    <message>
        <source>Red Eyes</source>
        <translation>Красные глаза</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image with the red eye. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. Click the &quot;Remove&quot; button in the &quot;Red Eyes&quot; window.</source>
        <translation>В верхнем левом углу изображения находится прямоугольник. Прямоугольник будет содержать область изображения с красным глазом. Нужно переместить этот прямоугольник мышью в требуемую позицию. Также нужно переместить квадратики в верхнем левом и нижнем правом углах этого прямоугольника для изменения размера прямоугольника. Потом нужно нажать кнопку &quot;Удалить&quot; в окне &quot;Красные глаза&quot;.</translation>
    </message>
    <message>
        <source>Please, select only one file!</source>
        <translation>Выделите только один файл!</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Переименовать файл</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Новое имя</translation>
    </message>
    <message>
        <source>The new name must not be empty!</source>
        <translation>Поле Новое имя не должно быть пустым!</translation>
    </message>
    <message>
        <source>This name already exists!</source>
        <translation>Это имя уже существует!</translation>
    </message>
    <message>
        <source>Unable to rename file!</source>
        <translation>Невозможно переименовать файл!</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>Переименовать папку</translation>
    </message>
    <message>
        <source>Unable to rename folder!</source>
        <translation>Невозможно переименовать папку!</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Плитка</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Трассировка</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Кручение</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>The name of the shape should not consist of spaces!</source>
        <translation>Имя фигуры не должно состоять из пробелов!</translation>
    </message>
    <message>
        <source>This shape name already exists!</source>
        <translation>Это имя фигуры уже существует!</translation>
    </message>
    <message>
        <source>Slide Manager</source>
        <translation>Управление слайдами</translation>
    </message>
    <message>
        <source>Folder does not exist!</source>
        <translation>Папка не существует!</translation>
    </message>
    <message>
        <source>There are no images in the folder!</source>
        <translation>В папке нет изображений!</translation>
    </message>
    <message>
        <source>Image files do not exist!</source>
        <translation>Файлы изображений не существуют!</translation>
    </message>
    <message>
        <source>Save slides to file?</source>
        <translation>Сохранить слайды в файл?</translation>
    </message>
    <message>
        <source>Not enough memory for a picture of %1 x %2 pixels.</source>
        <translation>Недостаточно памяти для изображения %1 x %2 пикселей.</translation>
    </message>
</context>
<context>
    <name>PhotoCommands</name>
    <message>
        <source>Resize</source>
        <translation>Изменить размер</translation>
    </message>
</context>
<context>
    <name>PreviewControls</name>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Settings (*.dat)|*.dat|All Files (*.*)|*.*</source>
        <translation>Настройки (*.dat)|*.dat|Все файлы (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>ShapeCommands</name>
    <message>
        <source>Add Pencil</source>
        <translation>Добавить карандаш</translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation>Добавить линию</translation>
    </message>
    <message>
        <source>Add Rectangle</source>
        <translation>Добавить прямоугольник</translation>
    </message>
    <message>
        <source>Add Ellipse</source>
        <translation>Добавить эллипс</translation>
    </message>
    <message>
        <source>Add Arc</source>
        <translation>Добавить дугу</translation>
    </message>
    <message>
        <source>Add Chord</source>
        <translation>Добавить хорду</translation>
    </message>
    <message>
        <source>Add Pie</source>
        <translation>Добавить кусок</translation>
    </message>
    <message>
        <source>Add Polygon</source>
        <translation>Добавить многоугольник</translation>
    </message>
    <message>
        <source>Add Bezier Curves</source>
        <translation>Добавить кривые Безье</translation>
    </message>
    <message>
        <source>Add Fill</source>
        <translation>Добавить заливку</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Добавить текст</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>Добавить картинку</translation>
    </message>
    <message>
        <source>Cut Shapes</source>
        <translation>Вырезать фигуры</translation>
    </message>
    <message>
        <source>Delete Shapes</source>
        <translation>Удалить фигуры</translation>
    </message>
    <message>
        <source>Paste Shapes</source>
        <translation>Вставить фигуры</translation>
    </message>
    <message>
        <source>Move Shapes</source>
        <translation>Переместить фигуры</translation>
    </message>
</context>
<context>
    <name>ShapeFileCommands</name>
    <message>
        <source>Shapes (*.shp)|*.shp|All Files (*.*)|*.*</source>
        <translation>Фигуры (*.shp)|*.shp|Все файлы (*.*)|*.*</translation>
    </message>
    <message>
        <source>Open Shapes</source>
        <translation>Открыть фигуры</translation>
    </message>
</context>
<context>
    <name>ShapePropertyPages</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Картинка</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Перо</translation>
    </message>
    <message>
        <source>Brush</source>
        <translation>Кисть</translation>
    </message>
    <message>
        <source>Selection Handle</source>
        <translation>Выделение</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Координаты</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Лево</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Право</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Выравнивание</translation>
    </message>
    <message>
        <source>Balloon</source>
        <translation>Речь</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Прозрачный фон</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Толщина</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Текстура</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
</context>
<context>
    <name>ShapeStyleCombo</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Left Top</source>
        <translation>Лево верх</translation>
    </message>
    <message>
        <source>Right Top</source>
        <translation>Право верх</translation>
    </message>
    <message>
        <source>Left Bottom</source>
        <translation>Лево низ</translation>
    </message>
    <message>
        <source>Right Bottom</source>
        <translation>Право низ</translation>
    </message>
</context>
<context>
    <name>ShapeTypeNames</name>
    <message>
        <source>Pencil</source>
        <translation>Карандаш</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation>Дуга</translation>
    </message>
    <message>
        <source>Bezier</source>
        <translation>КривыеБезье</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Эллипс</translation>
    </message>
    <message>
        <source>Chord</source>
        <translation>Хорда</translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>Кусок</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Многоугольник</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Картинка</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version 1.04.</source>
        <translation>Версия 1.04.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Свободная программа под лицензией GNU GPL версии 3 или более поздней.</translation>
    </message>
    <message>
        <source>The web browser could not be started. Open this address in a browser:</source>
        <translation>Не удалось запустить веб-браузер. Откройте этот адрес в браузере:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TColorForm</name>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
</context>
<context>
    <name>TCropForm</name>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Эллипс</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Лево</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Право</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Низ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TFilesViewForm</name>
    <message>
        <source>File View</source>
        <translation>Просмотр файлов</translation>
    </message>
    <message>
        <source>Thumbnails As Buttons</source>
        <translation>Изображения как кнопки</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Низ</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Верх</translation>
    </message>
    <message>
        <source>Same As Width</source>
        <translation>Такая же как ширина</translation>
    </message>
    <message>
        <source>Title Placement</source>
        <translation>Место имени</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>General Background</source>
        <translation>Общий фон</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Unselected</source>
        <translation>Не выделенные</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Выделенные</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>File Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TFolderTreeForm</name>
    <message>
        <source>Folder Tree</source>
        <translation>Дерево папок</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Кнопки</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Линии</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Цвет фона</translation>
    </message>
    <message>
        <source>Indent</source>
        <translation>Отступ</translation>
    </message>
</context>
<context>
    <name>TGIFForm</name>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Пред.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>След.</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Save GIF</source>
        <translation>Сохранить GIF</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>секунды</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Цикл</translation>
    </message>
    <message>
        <source>GIF (*.gif)|*.gif|All Files (*.*)|*.*</source>
        <translation>GIF (*.gif)|*.gif|Все файлы (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Tooltip</source>
        <translation>Подсказка</translation>
    </message>
</context>
<context>
    <name>TInitPropForm</name>
    <message>
        <source>Initial Properties</source>
        <translation>Начальные свойства</translation>
    </message>
    <message>
        <source>Values Proportional to Image Size</source>
        <translation>Значения пропорциональны размеру изображения</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TJPEGForm</name>
    <message>
        <source>JPEG Quality</source>
        <translation>Качество JPEG</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TListForm</name>
    <message>
        <source>Shape List</source>
        <translation>Список фигур</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выделить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Ближе</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Дальше</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Delete Shapes</source>
        <translation>Удалить фигуры</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>На передний план</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Ближе</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Дальше</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>На задний план</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Пред.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>След.</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Повор. влево</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Повор. вправо</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Вписать</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>New Image...</source>
        <translation>Новое изображение...</translation>
    </message>
    <message>
        <source>New Folder...</source>
        <translation>Новая папка...</translation>
    </message>
    <message>
        <source>Open Image...</source>
        <translation>Открыть изображение...</translation>
    </message>
    <message>
        <source>Open Shapes...</source>
        <translation>Открыть фигуры...</translation>
    </message>
    <message>
        <source>Open Settings...</source>
        <translation>Открыть настройки...</translation>
    </message>
    <message>
        <source>Set Folder Path...</source>
        <translation>Задать путь папки...</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <source>Save Image As...</source>
        <translation>Сохранить изображение как...</translation>
    </message>
    <message>
        <source>Save Shapes</source>
        <translation>Сохранить фигуры</translation>
    </message>
    <message>
        <source>Save Shapes As...</source>
        <translation>Сохранить фигуры как...</translation>
    </message>
    <message>
        <source>Save Settings As...</source>
        <translation>Сохранить настройки как...</translation>
    </message>
    <message>
        <source>Print Image...</source>
        <translation>Печать изображения...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Cut Shapes</source>
        <translation>Вырезать фигуры</translation>
    </message>
    <message>
        <source>Copy Shapes</source>
        <translation>Копировать фигуры</translation>
    </message>
    <message>
        <source>Paste Shapes</source>
        <translation>Вставить фигуры</translation>
    </message>
    <message>
        <source>Delete Shapes</source>
        <translation>Удалить фигуры</translation>
    </message>
    <message>
        <source>Select All Shapes</source>
        <translation>Выделить все фигуры</translation>
    </message>
    <message>
        <source>Copy Files</source>
        <translation>Копировать файлы</translation>
    </message>
    <message>
        <source>Paste Files</source>
        <translation>Вставить файлы</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Удалить файлы</translation>
    </message>
    <message>
        <source>Rename File...</source>
        <translation>Переименовать файл...</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Выделить все файлы</translation>
    </message>
    <message>
        <source>Copy Folder</source>
        <translation>Копировать папку</translation>
    </message>
    <message>
        <source>Paste Folder</source>
        <translation>Вставить папку</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Удалить папку</translation>
    </message>
    <message>
        <source>Rename Folder...</source>
        <translation>Переименовать папку...</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>Копировать изображение</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>Вставить изображение</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Shape Properties</source>
        <translation>Свойства фигуры</translation>
    </message>
    <message>
        <source>File Panel</source>
        <translation>Панель файлов</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Navigation Bar</source>
        <translation>Панель навигации</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Photo</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Resize...</source>
        <translation>Изменить размер...</translation>
    </message>
    <message>
        <source>Crop...</source>
        <translation>Обрезать...</translation>
    </message>
    <message>
        <source>Slide Manager...</source>
        <translation>Управление слайдами...</translation>
    </message>
    <message>
        <source>Slide Show...</source>
        <translation>Показ слайдов...</translation>
    </message>
    <message>
        <source>Save Slides As GIF...</source>
        <translation>Сохранить слайды как GIF...</translation>
    </message>
    <message>
        <source>Full Screen...</source>
        <translation>На весь экран...</translation>
    </message>
    <message>
        <source>Red Eyes...</source>
        <translation>Красные глаза...</translation>
    </message>
    <message>
        <source>Effe&amp;cts</source>
        <translation>Эффекты</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Инвертировать</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Оттенки серого</translation>
    </message>
    <message>
        <source>Contrast...</source>
        <translation>Контраст...</translation>
    </message>
    <message>
        <source>Brightness...</source>
        <translation>Яркость...</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Цвет...</translation>
    </message>
    <message>
        <source>Blur...</source>
        <translation>Размытие...</translation>
    </message>
    <message>
        <source>Lightness...</source>
        <translation>Свет...</translation>
    </message>
    <message>
        <source>Darkness...</source>
        <translation>Темнота...</translation>
    </message>
    <message>
        <source>Split Light...</source>
        <translation>Разделенный свет...</translation>
    </message>
    <message>
        <source>Sepia...</source>
        <translation>Сепия...</translation>
    </message>
    <message>
        <source>Solorize...</source>
        <translation>Солоризация...</translation>
    </message>
    <message>
        <source>Posterize...</source>
        <translation>Постеризация...</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Увядание</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Рельеф</translation>
    </message>
    <message>
        <source>Mosaic...</source>
        <translation>Мозаика...</translation>
    </message>
    <message>
        <source>Saturation...</source>
        <translation>Насыщенность...</translation>
    </message>
    <message>
        <source>Split Blur...</source>
        <translation>Разделенное размытие...</translation>
    </message>
    <message>
        <source>Trace...</source>
        <translation>Трассировка...</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Шум</translation>
    </message>
    <message>
        <source>Mono...</source>
        <translation>Монохромный...</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Деформация</translation>
    </message>
    <message>
        <source>Tile...</source>
        <translation>Плитка...</translation>
    </message>
    <message>
        <source>Spot Light</source>
        <translation>Прожектор</translation>
    </message>
    <message>
        <source>Fisheye...</source>
        <translation>Рыбий глаз...</translation>
    </message>
    <message>
        <source>Twist...</source>
        <translation>Кручение...</translation>
    </message>
    <message>
        <source>&amp;Shapes</source>
        <translation>Фигуры</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Карандаш</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Эллипс</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation>Дуга</translation>
    </message>
    <message>
        <source>Chord</source>
        <translation>Хорда</translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>Кусок</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Многоугольник</translation>
    </message>
    <message>
        <source>Bezier Curves</source>
        <translation>Кривые Безье</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>Картинка...</translation>
    </message>
    <message>
        <source>List...</source>
        <translation>Список...</translation>
    </message>
    <message>
        <source>Initial Properties...</source>
        <translation>Начальные свойства...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>File View...</source>
        <translation>Просмотр файлов...</translation>
    </message>
    <message>
        <source>Folder Tree...</source>
        <translation>Дерево папок...</translation>
    </message>
    <message>
        <source>JPEG Quality...</source>
        <translation>JPEG качество</translation>
    </message>
    <message>
        <source>Colour management</source>
        <translation>Управление цветом</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Help...</source>
        <translation>Справка...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>New...</source>
        <translation>Новая папка...</translation>
    </message>
    <message>
        <source>Set Path...</source>
        <translation>Задать путь папки...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Переименовать...</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Свойства...</translation>
    </message>
    <message>
        <source>Color...</source>
        <comment>noise</comment>
        <translation>Цветной...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Отменить %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Повторить %1</translation>
    </message>
    <message>
        <source>Not enough memory to keep this step: it cannot be undone</source>
        <translation>Недостаточно памяти, чтобы сохранить этот шаг: его нельзя будет отменить</translation>
    </message>
    <message>
        <source>Not enough memory: the oldest steps can no longer be undone</source>
        <translation>Недостаточно памяти: самые старые шаги больше нельзя отменить</translation>
    </message>
</context>
<context>
    <name>TNewForm</name>
    <message>
        <source>New Image</source>
        <translation>Новое изображение</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Цвет фона</translation>
    </message>
</context>
<context>
    <name>TResizeForm</name>
    <message>
        <source>Resize</source>
        <translation>Изменить размер</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>Пропорции</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
</context>
<context>
    <name>TShapePropForm</name>
    <message>
        <source>Shape Properties</source>
        <translation>Свойства фигуры</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>TSlideForm</name>
    <message>
        <source>Slide Show</source>
        <translation>Показ слайдов</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Таймер</translation>
    </message>
    <message>
        <source>Left and Right Arrow Keys</source>
        <translation>Клавиши стрелки влево и вправо</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>секунды</translation>
    </message>
</context>
<context>
    <name>TSlideManForm</name>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Load from Current Folder</source>
        <translation>Загрузить из текущей папки</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Сортировать</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Slides (*.sld)|*.sld|All Files (*.*)|*.*</source>
        <translation>Слайды (*.sld)|*.sld|Все файлы (*.*)|*.*</translation>
    </message>
    <message>
        <source>Unable to save slides to &quot;%1&quot;: %2</source>
        <translation>Невозможно сохранить слайды в &quot;%1&quot;: %2</translation>
    </message>
</context>
</TS>
